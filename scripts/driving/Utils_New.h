#pragma once
// Utils_New: layout helpers for an 800 × 480 reference screen, and the back key.
namespace gb {

class Utils_New {
public:
    static float getX(float valX);   // reference x to screen pixels
    static float getY(float valY);   // reference y to screen pixels
    bool isBackKeyPressed() const;   // the back key (Escape) went down this frame
};

} // namespace gb
