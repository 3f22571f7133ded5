#pragma once

#include <QString>

namespace forms {

// Where the sound module is, as a path from the folder of the program that
// runs: the build folder can be moved or copied whole and the program still
// finds it, and a program never loads a module from elsewhere. Defined by
// soundmodulepath.cpp, which forms_sound_program() in CMake compiles into
// each program that links the sound layer.
QString soundModuleFromProgram();

} // namespace forms
