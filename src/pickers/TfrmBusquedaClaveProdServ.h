#pragma once

#include "platform/ui/Lista.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmBusquedaClaveProdServ;
}
class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;
class ReceptorClaveProdServ;
class Tfunc;

// "BUSCAR LA CLAVE DE PRODUCTO O SERVICIO": keeps the company's list of SAT
// product/service keys (the keys its invoice lines may carry) and finds keys
// in the SAT catalogue, by walking its type, division, group and class or by
// a word or key.  Keys ticked among those found are added to the company's
// list; keys ticked in the company's list are removed from it.  Opened
// modally by the invoice windows, which get their key lists refilled when it
// closes.
class TfrmBusquedaClaveProdServ : public QWidget {
public:
    explicit TfrmBusquedaClaveProdServ(QWidget *parent = nullptr);
    ~TfrmBusquedaClaveProdServ() override;

    // The catalogue a search works on: the company's keys, the whole SAT
    // catalogue, the word-or-key search procedure, the company's add and
    // remove, and the caption after the company's name.  The CFDI product
    // and service keys by default; the carta porte goods keys reuse the
    // dialog over their own.
    struct CatalogoClaves {
        QString vistaEmpresa, vistaCatalogo, procedimiento, titulo;
        int (Tfunc::*alta)(const QString &);
        int (Tfunc::*baja)(const QString &);
    };
    static const CatalogoClaves &ClavesCFDI();

    std::unique_ptr<Ui::TfrmBusquedaClaveProdServ> ui;

    // Set by the opener before the dialog is shown: the caller key
    // ("FacturaElec3", "Alta Guia V33") and a key to select in the caller's
    // lists on close (openers clear it).
    QString Origen;
    QString ClaveProdServElegida;
    // The window refilled on close (default: the owner, when it implements
    // ReceptorClaveProdServ).
    ReceptorClaveProdServ *Receptor = nullptr;

    // Keys of the division, group and class at the index of the shown lists.
    qv::ui::Lista cbxCveDivision, cbxCveGrupo, cbxCveClase;

    void FormCreate();
    void FormShow();
    void FormClose();
    void cbxTipoChange();
    void cbxDivisionChange();
    void cbxGrupoChange();
    void btnEjecutarClick();
    void btnBuscaClaveClick();
    void btnAgregarClick();
    void btnEliminarSelClick();
    void btnFiltrarClick();
    void btnActualizarClick();
    void btnLimpiarClick();
    // The key of `item` chosen for the caller; the search closes.
    void EligeClave(const QTreeWidgetItem *item);

    void LimpiarDivisiones();
    void LimpiarGrupos();
    void LimpiarClases();
    void LlenarDivisiones(const QString &tipo);
    void LlenarGrupos(const QString &prefijo);
    void LlenarClases(const QString &prefijo);
    void CargarClavesEmpresa();

    // The key of an item: its text before the first "-", trimmed.
    static QString ClaveDeNodo(const QTreeWidgetItem *item);
    // Ticked (mark 2) or not (mark 1); items that cannot be ticked are never.
    static bool Marcado(const QTreeWidgetItem *item);

protected:
    // Builds a form on the window and hands back its controls under this
    // dialog's names: a window over another catalogue keeps a form of its
    // own, laid out as this one.  Empty: this dialog's form.
    using MontaFormulario = std::function<std::unique_ptr<Ui::TfrmBusquedaClaveProdServ>(QWidget *)>;
    TfrmBusquedaClaveProdServ(QWidget *parent, const CatalogoClaves &catalogo, const MontaFormulario &monta = {});
    // Hands the caller its refill as the dialog closes.
    virtual void Entrega(const QString &origen);
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    const CatalogoClaves &catalogo_;
    QString tipo_, prefijoDivision_, prefijoGrupo_, prefijoClase_;
    bool entregado_ = false;
    void llenaNivel(QComboBox *shown, qv::ui::Lista &claves, const QString &sql, const QString &valor);
};

extern TfrmBusquedaClaveProdServ *frmBusquedaClaveProdServ;
