#pragma once

#include "platform/db/Connection.h"

#include <QString>

// The central data module: the one business connection, re-pointed from the
// central database to the firm's database, and the login state that every
// window and library routine reads.
class TdbmAdministrativo {
public:
    TdbmAdministrativo();

    qv::db::Connection cnnAdministrativo{QStringLiteral("cnnAdministrativo")};
    qv::db::Connection cnnEmpresaLigada{QStringLiteral("cnnEmpresaLigada")};

    // Login state (completed with the login window).
    QString VersionDatos;
    int IDUsuario = 0;
    QString NomUsuario;
    int IDEmpresa = 0;
    int IDSucursal = 0;
    QString ClaveEmpresa;
    QString RazonSocial;
    bool PasarEjercicioActual = false;
    int EjercicioMin = 0;
    int EjercicioMax = 0;
};

// The one instance, created first at start-up.
extern TdbmAdministrativo *dbmAdministrativo;
