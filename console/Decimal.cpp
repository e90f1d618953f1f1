#include "console/Decimal.h"

namespace vorlask {

std::string decimal(int value) {
    // Unsigned, so that the most negative number has a magnitude too.
    unsigned magnitude =
        value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    char digits[12];
    char* start = digits + sizeof digits;
    do {
        *--start = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        *--start = '-';
    }
    return std::string(start, digits + sizeof digits);
}

}  // namespace vorlask
