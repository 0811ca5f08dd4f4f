/*
 * Program entry; Main never returns, so WinMain needs no return statement.
 */
#include <windows.h>

#include "app/module1.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { Module1::Main(); }
