#pragma once

#include "purchases/VentanaCompraExpress.h"

#include <memory>

namespace Ui {
class TfrmAltaFacProvExpressM;
}

// "REGISTRO DE COMPRAS EXPRESS" of a company that is a legal person: as the
// natural-person window, with the retentions a legal person makes (fees,
// rent, freight, scrap), dollar invoices and the discount column.
class TfrmAltaFacProvExpressM : public VentanaCompraExpress {
public:
    explicit TfrmAltaFacProvExpressM(QWidget *parent = nullptr);
    ~TfrmAltaFacProvExpressM() override;

    std::unique_ptr<Ui::TfrmAltaFacProvExpressM> ui;

protected:
    QStringList Operaciones() const override;
    QStringList Monedas() const override;
    void TipoDeOperacion(const QString &operacion) override;
    QStringList Columnas() const override;
    QStringList CeldasDeFila(const FilaCompraExpress &f) const override;
    int PrimeraColumnaImporte() const override { return 7; }
    void MuestraTotales() override;
    QStringList ColumnasLibro() const override;
    QVariantList CeldasLibro(const FilaCompraExpress &f) const override;
};

extern TfrmAltaFacProvExpressM *frmAltaFacProvExpressM;
