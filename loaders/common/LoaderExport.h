// The one way a loader library makes a function visible: a plain C export.
#pragma once

#define KPW_LOADER_EXPORT extern "C" __attribute__((visibility("default")))
