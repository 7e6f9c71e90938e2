/*
 * Holds the process-wide platform kind, which is Desktop until SetCurrent changes it.
 */
#include "platform/core/PlatformKind.h"

namespace gb::Platform {
namespace {

Kind g_kind = Kind::Desktop;

} // namespace

Kind Current() { return g_kind; }
void SetCurrent(Kind kind) { g_kind = kind; }
bool IsMobile() { return g_kind == Kind::Android; }

} // namespace gb::Platform
