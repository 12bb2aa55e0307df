#pragma once

// The environment the app's Qt Quick runs in, set at the very start of main, before
// any thread of the app's exists: setting a variable can move the whole environment
// in memory while another thread reads it, and the font and GL warm-up threads read
// it as fontconfig and the driver start. Nothing changes the environment later.
namespace AppEnvironment {
void prepare();
}
