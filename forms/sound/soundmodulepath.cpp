/*
 * Returns the module path fixed at build time by FORMS_SOUND_MODULE_FROM_PROGRAM.
 */
#include "soundmodule.h"

QString forms::soundModuleFromProgram()
{
    return QStringLiteral(FORMS_SOUND_MODULE_FROM_PROGRAM);
}
