#include "form1.h"

int main(int argc, char **argv)
{
    return forms::runProgram<Form1>(argc, argv);
}
