/*
 * Passes the arguments to forms::runProgram for Form1 and returns its result.
 */
#include "form1.h"

int main(int argc, char **argv)
{
    return forms::runProgram<lumask::Form1>(argc, argv);
}
