/*
 * Binds Tstp to dbmAdministrativo's connection, so dbmAdministrativo must exist first; stp starts
 * null.
 */
#include "data/Tstp.h"

#include "data/TdbmAdministrativo.h"

Tstp *stp = nullptr;

Tstp::Tstp() : cnn_(dbmAdministrativo->cnnAdministrativo) {}
