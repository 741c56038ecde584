#pragma once

namespace kelvora::clientTexts {

// The application title and the window's caption.
inline constexpr const char* Title = "Kelvora 인터넷 연동 투표 (Client)";
// The caption of the client's message boxes.
inline constexpr const char* Caption = "인터넷 연동 투표";
inline constexpr const char* Version = "Kelvora v 2.01 beta";
inline constexpr const char* UpdatePath = "/kelvora2/netballot_client";

} // namespace kelvora::clientTexts
