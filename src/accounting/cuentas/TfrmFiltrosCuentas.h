#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmFiltrosCuentas;
}
class QStandardItem;
class QStandardItemModel;
class QTreeView;

// "FILTRAR CUENTAS": which accounts each module offers.  For one module
// filter at a time, the accounts of the company chart (or, for a system
// administrator, of the base catalogue) are checked in a tree; "Guardar"
// makes the checked accounts exactly those the filter offers.
class TfrmFiltrosCuentas : public QWidget {
public:
    explicit TfrmFiltrosCuentas(QWidget *parent = nullptr);
    ~TfrmFiltrosCuentas() override;

    std::unique_ptr<Ui::TfrmFiltrosCuentas> ui;
    QStandardItemModel *ArbolBase = nullptr;
    QStandardItemModel *ArbolEmpresa = nullptr;

    // The filter captions in filter-number order (1 to 17) and their columns.
    static const QStringList Captions;
    static const QStringList Columnas;

    void FormCreate();
    void FormShow();
    void LlenaArbolCuentasBase();
    void LlenaArbolCuentas();
    void rgpCatalogoClick();
    void btnSeleccionarCatalogoClick();
    void btnCargarBDClick();
    void btnActualizarClick();
    void CambiaEstadoNodo(QStandardItem *nodo);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool catalogoBase() const;
    void marca(QStandardItemModel &arbol, bool base, const QString &columna);
};

extern TfrmFiltrosCuentas *frmFiltrosCuentas;
