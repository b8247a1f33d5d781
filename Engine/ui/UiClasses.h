// Registers the toolkit's window classes with the kernel so that dialog files and widgets
// create them by name (Kernel::New). A class already registered is left alone, so the call
// may be repeated.
#pragma once

void RegisterUiClasses();
