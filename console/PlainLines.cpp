/*
 * Joins utterances into printable text while one line end may stay owed between calls: next and
 * again pay it through close before adding their own text.
 */
#include "console/PlainLines.h"

namespace vorlask {

std::string PlainLines::next(const Utterance& utterance) {
    std::string text = close();
    text += linesOf(utterance);
    keys_ = utterance.keys;
    if (!text.empty() && text.back() == '\n' && !keys_.empty()) {
        text.pop_back();
        open_ = true;
    }
    return text;
}

std::string PlainLines::close() {
    if (!open_) {
        return {};
    }
    open_ = false;
    return "\n";
}

std::string PlainLines::again() {
    std::string text = close();
    text += keys_;
    open_ = !keys_.empty();
    return text;
}

}  // namespace vorlask
