#pragma once

// The payment window's "Compra de activo fijo" kind without its window: the
// asset invoices of a creditor to pay and the kind's routine.
#include "payments/ActivoFijo.h"
#include "payments/PanelPago.h"

namespace qv::test {

class PanelActivos : public qv::payments::PanelPago {
public:
    QVector<qv::payments::FilaActivo> filas;
    int acreedor = 0;
    QWidget *panel() override { return nullptr; }
    QWidget *primerControl() override { return nullptr; }
    qv::Currency total() const override { return qv::payments::TotalActivosPago(filas); }
    void limpia() override { filas.clear(); }
    bool valida(qv::payments::Pago &) override { return true; }
    void contabiliza(qv::payments::Pago &p) override { qv::payments::ContabilizarActivoFijo(p, filas, acreedor); }
};

}  // namespace qv::test
