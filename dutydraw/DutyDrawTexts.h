#pragma once

namespace kelvora::dutyDrawTexts {

// The caption of every message box of the duty draw runner.
inline constexpr const char* Caption = "당번정하기";
// The application title.
inline constexpr const char* Title = "Kelvora 당번정하기";
inline constexpr const char* StartWindowTitle = "Kelvora 당번정하기 시작";
inline constexpr const char* SettingsTitle = "Kelvora 당번정하기 설정";
inline constexpr const char* Version = "2.07";
inline constexpr const char* EditorProgram = "dutydraw_edit";

inline constexpr const char* OneByOne = "한 당번씩 차례대로 랜덤으로 배정하기";
inline constexpr const char* AllAtOnce = "한꺼번에 랜덤으로 배정하기";
inline constexpr const char* NoRepeat = "똑같은 당번일 또 안하게 정하기(한꺼번에 랜덤으로 배정하기에서만 지원) ";

} // namespace kelvora::dutyDrawTexts
