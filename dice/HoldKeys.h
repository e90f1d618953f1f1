#pragma once

#include <string_view>

namespace vorlask::holdKeys {

// The keys of the hold selection after roll 1 or 2.
inline constexpr std::string_view kHold = "5";
inline constexpr std::string_view kRight = "6";
inline constexpr std::string_view kLeft = "4";
inline constexpr std::string_view kEndRoll = " ";

}  // namespace vorlask::holdKeys
