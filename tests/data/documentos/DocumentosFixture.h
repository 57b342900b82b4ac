#pragma once

// A demo firm with the document procedures beside the treasury ones; the
// receipts' deposit vouchers are written through the treasury wrappers.
#include "data/TstpAgcia.h"
#include "tests/data/tesoreria/TesoreriaFixture.h"

namespace qv::test {

class DocumentosDb : public TesoreriaDb {
protected:
    void SetUp() override {
        TesoreriaDb::SetUp();
        if (IsSkipped()) return;
        agcia_ = std::make_unique<TstpAgcia>();
        stpAgcia = agcia_.get();
        cliente_ = int(scalar(QStringLiteral("SELECT MIN(idcliente) FROM clientes WHERE idempresa = 1 AND nomcliente <> ''")));
        ASSERT_GT(cliente_, 0);
    }
    void TearDown() override {
        stpAgcia = nullptr;
        agcia_.reset();
        TesoreriaDb::TearDown();
    }

    Tfunc::Recibo recibo(const char *total, int numero = 0, const QString &tipo = QStringLiteral("Cliente")) {
        Tfunc::Recibo r;
        r.idEmpresa = 1;
        r.idSucursal = 1;
        r.idCliente = tipo == QStringLiteral("Cliente") ? cliente_ : 0;
        r.idProveedor = tipo == QStringLiteral("Proveedor") ? 7 : 0;
        r.tipoRecibo = tipo;
        r.prefijo = QStringLiteral("R");
        r.numRecibo = numero;
        r.fechaRecibo = QDateTime(QDate(2024, 5, 10), QTime(9, 0));
        r.subtotal = money(total);
        r.importe = money(total);
        r.totalPagar = money(total);
        r.usuario = QStringLiteral("prueba");
        return r;
    }

    // The sum of cargos less the sum of abonos of one movement.
    Currency descuadre(int numMovimiento) {
        return Currency::fromRaw(scalar(QStringLiteral("SELECT SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe "
                                                       "END) FROM contabilidad WHERE nummovimiento = :m"),
                                        {{"m", numMovimiento}}));
    }

    std::unique_ptr<TstpAgcia> agcia_;
    int cliente_ = 0;
};

}  // namespace qv::test
