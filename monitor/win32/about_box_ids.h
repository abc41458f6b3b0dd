#pragma once
// Control ids of the about box (class Tform2).

namespace sg::monitor::win32 {

enum AboutBoxId : int {
  kAboutTitle = 400,
  kAboutReference = 401,
  kAboutLink = 402,
  kAboutClose = 403,
  kAboutLogo = 404,
};

}  // namespace sg::monitor::win32
