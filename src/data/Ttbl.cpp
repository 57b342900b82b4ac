/*
 * Binds the database tables to the administrative connection, so `dbmAdministrativo` must exist
 * first.
 */
#include "data/Ttbl.h"

#include "data/TdbmAdministrativo.h"

Ttbl *tbl = nullptr;

Ttbl::Ttbl() : cnn_(dbmAdministrativo->cnnAdministrativo) {}
