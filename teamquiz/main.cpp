/*
 * Passes the arguments to forms::runProgram for the quiz board Form1 and returns its result.
 */
#include "form1.h"

int main(int argc, char **argv)
{
    return forms::runProgram<tervik::Form1>(argc, argv);
}
