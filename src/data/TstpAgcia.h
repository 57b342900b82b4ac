#pragma once

#include "platform/db/StoredProc.h"

// The prepared stored-procedure calls of the travel-agency module: agency
// purchases and their lines, their posting, payments and the receipts that
// sell them, deletions and the agency reports.  Used like Tstp.
class TstpAgcia {
public:
    TstpAgcia();
    TstpAgcia(const TstpAgcia &) = delete;
    TstpAgcia &operator=(const TstpAgcia &) = delete;

private:
    qv::db::Connection &cnn_;

public:
    qv::db::StoredProc AltaCompras{cnn_, QStringLiteral("stpAltaCompras;1")};
    qv::db::StoredProc AltaComprasDet{cnn_, QStringLiteral("stpAltaComprasDet;1")};
    qv::db::StoredProc AltaComprasConta{cnn_, QStringLiteral("stpAltaComprasConta;1")};
    qv::db::StoredProc EliminarCompra{cnn_, QStringLiteral("stpEliminarCompra;1")};
    qv::db::StoredProc AltaRecibosConta{cnn_, QStringLiteral("stpAltaRecibosConta;1")};
    qv::db::StoredProc AltaComprasPagoConta{cnn_, QStringLiteral("stpAltaComprasContaPago;1")};
    qv::db::StoredProc RepComprasEdoCta{cnn_, QStringLiteral("stpRepComprasEdoCta;1")};
    qv::db::StoredProc RepComprasFecha{cnn_, QStringLiteral("stpRepComprasFecha;1")};
    qv::db::StoredProc RepComprasUtilidad{cnn_, QStringLiteral("stpRepComprasUtilidad;1")};
    qv::db::StoredProc AltaComprasContaRecFac{cnn_, QStringLiteral("stpAltaComprasContaRecFac;1")};
    qv::db::StoredProc RepRelComprasRecFac{cnn_, QStringLiteral("stpRepRelComprasRecFac;1")};
    qv::db::StoredProc EliminarCompraDet{cnn_, QStringLiteral("stpEliminarCompraDet;1")};
    qv::db::StoredProc RepRelComprasporFolio{cnn_, QStringLiteral("stpRepRelComprasporFolio;1")};
};

// The one instance, created at start-up after Tfnc and before Tfunc.
extern TstpAgcia *stpAgcia;
