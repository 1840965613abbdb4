// Constants shared by the whole component library: the product's name and version, the
// settings file name and the message-box style numbers that ToonMelding takes.
#pragma once

namespace kpw {

inline constexpr const char* kApplicatieTitel = "Kalpawerk";
inline constexpr int kVersieMajor = 2;
inline constexpr int kVersieMinor = 2;
inline constexpr const char* kApplicatieVersie = "2.2";     // major "." minor
inline constexpr const char* kIniBestand = "KPWOPTS.INI";

// Message-box style numbers: one button set plus one icon.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;

} // namespace kpw
