/*
 * Binds the agency procedures to the administrative connection, so `dbmAdministrativo` must exist
 * first.
 */
#include "data/TstpAgcia.h"

#include "data/TdbmAdministrativo.h"

TstpAgcia *stpAgcia = nullptr;

TstpAgcia::TstpAgcia() : cnn_(dbmAdministrativo->cnnAdministrativo) {}
