#pragma once

namespace kelvora::dutyEditorTexts {

// The caption of every message box of the duty draw editor.
inline constexpr const char* Caption = "당번 편집하기";
// The application title and window caption.
inline constexpr const char* Title = "Kelvora 편집기 - 당번정하기용";
// The title strip's text for a document that has never been saved.
inline constexpr const char* NewDocument = "새 문서";
inline constexpr const char* Version = "2.09";

inline constexpr const char* OneByOne = "한 당번씩 차례대로 랜덤으로 배정하기";
inline constexpr const char* AllAtOnce = "한꺼번에 랜덤으로 배정하기";
inline constexpr const char* NoRepeat = "똑같은 당번일 또 안하게 정하기(한꺼번에 랜덤으로 배정하기에서만 지원) ";

} // namespace kelvora::dutyEditorTexts
