#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>
#include <memory>

#include "platform/money/Currency.h"

namespace Ui {
class TfrmAltaModifSaldosIni2;
}

// "REGISTRO/MODIFICACIÓN DE SALDOS INICIALES": the balance-sheet and capital
// subaccounts of the current company under their major accounts, the opening
// balance of a year and month typed on the side of each account's nature,
// and its save, which replaces the stored balance of that period whole.
class TfrmAltaModifSaldosIni2 : public MarcoReporte {
public:
    explicit TfrmAltaModifSaldosIni2(QWidget *parent = nullptr);
    ~TfrmAltaModifSaldosIni2() override;

    std::unique_ptr<Ui::TfrmAltaModifSaldosIni2> ui;

    // The columns once grouped: the major account's column has become the
    // group rows, the rest moved one place left.
    enum Columna {
        cVacia,
        cNombre,
        cDeudorBal,
        cAcreedorBal,
        cDeudorGen,
        cAcreedorGen,
        cIdentif,
        cNoIdentif,
        cDeudorFin,
        cAcreedorFin,
        cIDCuentaContable,
        cEsCtaMayor,
        cPosicionCta,
        cNomCuenta,
        cPosicionCtaMayor,
        cNomCuentaMayor,
        cIDCtaMayor,
        cNaturaleza,
        cNomCtaMayorFijo,
        cNomSubCtaMayorFijo,
        cMayor,
        cColumnas
    };
    static constexpr int kFijas = 2;

    int IDSaldoInicial = 0;
    QDateTime FechaSaldo;
    qv::Currency TotalCargos;
    qv::Currency TotalAbonos;
    QString NombreEmpresa;

    void FormCreate();
    void edtEjercicioKeyPress();
    void edtMesExit();
    void edtMesKeyPress();
    void edtNomMesKeyPress();
    void btnEjecutarClick();
    void btnGuardarClick();
    bool grdSaldosIniCanEditCell(int fila, int columna) const;
    bool grdSaldosIniEditCellDone(int columna, int fila, const QString &texto);
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    void btnExpandClick() { AbreGrupos(true); }
    void btnContractClick() { AbreGrupos(false); }

    bool EsGrupo(int fila) const { return std::binary_search(grupos_.begin(), grupos_.end(), fila); }
    // Opens or closes the group whose heading is `fila`.
    void CambiaGrupo(int fila);

protected:
    void FormShow() override;

private:
    void CalculaRenglon(int fila);
    // The identified, unidentified and final columns of a subaccount from its
    // balance-sheet amounts (d, a) and the general ones typed (gd, ga).
    struct Derivado {
        qint64 identif = 0, noIdentif = 0, finDeudor = 0, finAcreedor = 0;
    };
    static bool EsDeudora(const QString &naturaleza);
    static Derivado Derivados(const QString &naturaleza, qint64 d, qint64 a, qint64 gd, qint64 ga);
    void PonDerivados(int fila, const Derivado &x);
    void SumaGrupo(int grupo);
    void SumaTotales();
    // A group's sums (and the grid's) gathered while the grid loads.
    struct Sumas {
        qint64 deudorBal = 0, acreedorBal = 0, finDeudor = 0, finAcreedor = 0;
        void suma(bool deudora, qint64 cargo, qint64 abono);
    };
    void PonSumasGrupo(int grupo, const Sumas &s);
    void PonTotales(qint64 cargos, qint64 abonos);
    void AbreGrupos(bool abiertos);
    int GrupoDe(int fila) const;
    QString TituloImpresion() const;
    // Group heading rows, ascending.
    QList<int> grupos_;
};

extern TfrmAltaModifSaldosIni2 *frmAltaModifSaldosIni2;
