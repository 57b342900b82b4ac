#pragma once

#include "platform/db/Numbering.h"

#include <QStringList>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaRedaccionAsociada;
}
class QStandardItemModel;

// "ALTA DE REDACCIONES ASOCIADAS": the numbered wordings of the service
// expenses of one administrative-expense subaccount, kept as products of the
// company's catalogue; lists them and registers new ones.
class TfrmAltaRedaccionAsociada : public QWidget {
public:
    explicit TfrmAltaRedaccionAsociada(QWidget *parent = nullptr);
    ~TfrmAltaRedaccionAsociada() override;

    std::unique_ptr<Ui::TfrmAltaRedaccionAsociada> ui;
    QStandardItemModel *Grid = nullptr;
    QStringList cbxIDSubCta;  // the ids of cbxTituloGasto's entries, "0" first

    int IDCtaMayor = 0;
    int IDSubCta = 0;
    int NumRedaccion = 0;
    int IDRedaccion = 0;
    const QString TipoProducto = QStringLiteral("Servicios");
    const QString TipoFactura = QStringLiteral("Proveedor");
    const int IDCliente = 0;

    void FormCreate();
    void cbxTituloGastoChange();
    void btnGuardarClick();
    void btnLimpiarClick();
    void LimpiaGrid();
    void ProponeNumero();
    // The catalogue the wordings are numbered in: the chosen subaccount's
    // service expenses of the company and branch.
    qv::db::Numbering::Scope catalogo() const;
};

extern TfrmAltaRedaccionAsociada *frmAltaRedaccionAsociada;
