// Windows of the desktop program.
