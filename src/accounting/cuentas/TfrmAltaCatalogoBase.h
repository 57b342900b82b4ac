#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaCatalogoBase;
}
class QStandardItem;
class QStandardItemModel;
class TfrmModCtasBase;

// "ACTUALIZACIÓN DEL CATÁLOGO BASE": the sample chart new companies' charts
// are filled from, as a tree of titles, major accounts and subaccounts.  It
// adds major accounts under a title and subaccounts under a major account;
// a double click opens the base account's modification window.  Titles are
// never created here, and no account is deleted or deactivated.
class TfrmAltaCatalogoBase : public QWidget {
public:
    explicit TfrmAltaCatalogoBase(QWidget *parent = nullptr);
    ~TfrmAltaCatalogoBase() override;

    std::unique_ptr<Ui::TfrmAltaCatalogoBase> ui;
    QStandardItemModel *Arbol = nullptr;

    // The base account behind a node (or its parent), as the view gives it.
    struct CuentaBase {
        int id = 0;
        int nivel = 0;
        int numNivel = 0;
        int posicion = 0;
        int idAntecesor = 0;
        int idCtaMayor = 0;
        bool esMayor = false;
        bool esTitulo = false;
        QString numero, nombre, naturaleza, tipoCuenta;
    };

    // The node selected last, with its number part, name part and level, the
    // same of its parent, the parent's id and the selected account's id.
    QPersistentModelIndex NodoSeleccionado;
    QString NumSel, NomSel, NumPadre, NomPadre;
    int NivelSel = 0, NivelPadre = 0, IDPadre = 0, IDCuentaSel = 0;
    QPointer<TfrmModCtasBase> frmMod;

    void FormCreate();
    void LlenaArbolCuentas();
    void tbsCtaMayorShow();
    void tbsSubcuentasShow();
    void trvCuentasClick();
    void trvCuentasDblClick();
    void btnRegistarCuentaClick();
    void btnAgregarSubClick();
    void btnActualizarClick();

    // The node the modification window was opened for, brought up to date
    // as it closes (see TfrmModCtasBase::FormClose).
    void CuentaModificada(const QPersistentModelIndex &nodo, int idCuenta, bool numeroCambiado, bool tituloCambiado);

    // One row of the whole base view by id; id 0 when there is none.
    static CuentaBase LeeCuenta(int idCuenta);

private:
    // One more than the last position (and ordinal) below an account; 1 when
    // nothing hangs from it.
    struct Siguiente {
        int posicion = 1, numNivel = 1;
    };
    static Siguiente SiguienteBajo(int idAntecesor);
    QStandardItem *nodoActual() const;
    int registra(int nivel, int numNivel, int posicion, const QString &numero, const QString &nombre,
                 const QString &naturaleza, const QString &tipo, int idAntecesor, int idCtaMayor, int idCtaTitulo,
                 bool esMayor);
};

extern TfrmAltaCatalogoBase *frmAltaCatalogoBase;
