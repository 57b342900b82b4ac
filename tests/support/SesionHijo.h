#pragma once

// The login state of a child process that enProcesos or enDosEmpleados
// (Simultaneos.h) started: the demo firm the parent names, company and branch
// 1, the user the parent gives, and the library's globals pointing at this
// session until it ends.  Header only: the test binaries that use it link the
// data library, the support library does not.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "database/DatabaseBuilder.h"
#include "database/procedures/Procedures.h"

#include <QStringList>

#include <memory>

namespace qv::test {

class SesionHijo {
public:
    // `destino`: the lines of destinoHijo (server, user, password, database,
    // then the user name of the session).
    explicit SesionHijo(const QStringList &destino) {
        procedures::registerAll();
        database::DatabaseBuilder::connect(dbm.cnnAdministrativo, {destino[0], destino[1], destino[2]}, destino[3]);
        dbm.IDEmpresa = dbm.IDSucursal = 1;
        dbm.NomUsuario = destino[4];
        dbm.RazonSocial = QStringLiteral("Empresa Demo");
        dbmAdministrativo = &dbm;
        fn = std::make_unique<Tfunc>();
        func = fn.get();
        consultas = std::make_unique<Tqry>();
        qry = consultas.get();
    }
    ~SesionHijo() {
        qry = nullptr;
        func = nullptr;
        dbmAdministrativo = nullptr;
    }
    SesionHijo(const SesionHijo &) = delete;
    SesionHijo &operator=(const SesionHijo &) = delete;

    TdbmAdministrativo dbm;
    std::unique_ptr<Tfunc> fn;
    std::unique_ptr<Tqry> consultas;
};

}  // namespace qv::test
