/*
 * Entry point: passes the command line to runApplication and returns its exit code.
 */
#include "window/application.h"

int main(int argc, char** argv) { return answerbook::runApplication(argc, argv); }
