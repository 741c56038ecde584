#pragma once

namespace kelvora::hostTexts {

// The application title and the start window's caption.
inline constexpr const char* Title = "Kelvora 인터넷 연동 투표";
// The caption of the host's message boxes.
inline constexpr const char* Caption = "인터넷 연동 투표";
// The caption of the result file's messages, which the vote runner shares.
inline constexpr const char* ResultCaption = "투표하기";
inline constexpr const char* Version = "2.07";
// The version the students compare with their client's.
inline constexpr const char* ProtocolVersion = "v 2.01 beta";
inline constexpr const char* DefaultPort = "17001";
inline constexpr const char* HelpPath = "/kelvora2/help";

} // namespace kelvora::hostTexts
