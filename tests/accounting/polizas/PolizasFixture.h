#pragma once

#include "data/Tqry.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDate>

namespace qv::test {

// The demo firm with the named queries and a scripted dialog service; helpers
// to post ledger lines and to find the demo chart's accounts.
class PolizasDb : public TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        dbm().RazonSocial = QStringLiteral("Escuela Kemper Urgate SA de CV");
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
    }
    void TearDown() override {
        dlg.reset();
        qry = nullptr;
        qry_.reset();
        TfuncDb::TearDown();
    }
    // The id of the account with that number (major "101", subaccount "101.1").
    int cuenta(const QString &numero) {
        const QStringList partes = numero.split(QLatin1Char('.'));
        if (partes.size() == 1)
            return int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 "
                                          "AND esctamayor = 1 AND numcuentacontable = :n"),
                           {{"n", numero}}));
        return int(uno(QStringLiteral("SELECT c.idcuentacontable FROM \"catalogo cuentas contables\" c "
                                      "JOIN \"catalogo cuentas contables\" m ON m.idcuentacontable = c.idctamayor "
                                      "WHERE c.idempresa = 1 AND c.esctamayor = 0 AND m.numcuentacontable = :m "
                                      "AND c.numcuentacontable IN (:n, :s)"),
                       {{"m", partes[0]}, {"n", numero}, {"s", partes[1]}}));
    }
    // One ledger line.
    void movimiento(int idCuenta, const QDate &fecha, const QString &tipo, qint64 centavos,
                    const QString &tipoPoliza = QStringLiteral("Diario"), int numPoliza = 1,
                    const QString &descripcion = QStringLiteral("Movimiento"), int mes = 0) {
        exec(QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, "
                            "importe, tipopoliza, numpoliza, fecha, ejercicio, mes, descripcion) VALUES (1, :n, :t, :c, "
                            ":i, :tp, :np, :f, :y, :m, :d)"),
             {{"n", ++numMov_},
              {"t", tipo},
              {"c", idCuenta},
              {"i", QVariant::fromValue(centavos * 100)},
              {"tp", tipoPoliza},
              {"np", numPoliza},
              {"f", fecha},
              {"y", fecha.year()},
              {"m", mes ? mes : fecha.month()},
              {"d", descripcion}});
    }

    std::unique_ptr<Tqry> qry_;
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    int numMov_ = 90000;
};

}  // namespace qv::test
