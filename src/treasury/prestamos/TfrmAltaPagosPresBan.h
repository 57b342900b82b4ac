#pragma once

#include "treasury/prestamos/GuardadoPresBan.h"
#include "treasury/prestamos/ReceptorPresBan.h"

#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

namespace Ui {
class TfrmAltaPagosPresBan;
}

// "CAPTURA DEL PAGO DE PRÉSTAMOS BANCARIOS": one month of a bank loan: the
// bank's charges and drawings on the account with the breakdown of the
// payment into capital, interest, commissions and IVA, the entry preview,
// its save (or the replacement of a saved month), its workbook and its
// deletion.
class TfrmAltaPagosPresBan : public QWidget, public ReceptorPresBan {
public:
    explicit TfrmAltaPagosPresBan(QWidget *parent = nullptr);
    ~TfrmAltaPagosPresBan() override;

    // Columns of the bank lines (0 holds the check box).
    enum { cFecha = 1, cDescripcion, cCargos, cAbonos, cColumnas };

    std::unique_ptr<Ui::TfrmAltaPagosPresBan> ui;

    int IDCuentaBanco = 0, IDCuentaPrestamo = 0, IDPrestamo = 0, IDPoliza = 0, NumPoliza = 0, Ejercicio = 0, Mes = 0;
    QDate FechaPoliza;
    bool EnModificacion = false, Pendiente = false;
    // The saved month shown (its records, replaced or deleted by the save).
    MesPresBan Cargado;
    // The bank list's text and the loan subaccount's name.
    QString Banco, NomCuentaPrestamo;
    int NumMostrado = 0;
    QString MensajeError;
    QStringList IDsBanco, IDsSubCtaPres, TiposMovConcepto;
    // The file the workbook goes to (the save dialog; tests replace it).
    std::function<QString(const QString &propuesto)> ArchivoExcel;

    void FormCreate();
    void FormShow();
    void cbxNomBancoChange();
    void rgpTipoPlazoClick();
    void cbxNomCtaPrestamosChange();
    void edtEjercicioExit();
    void edtMesExit();
    void edtNumPolizaExit();
    void btnAgregarClick();
    void btnEliminarLineasClick();
    void grdCargosEditingDone();
    void btnCalcularClick();
    void btnLimpiarClick();
    void btnGuardarClick();
    void btnEliminarClick();
    void btnEnviarXLSClick();
    void btnMasCapitalClick();
    void btnAgregarConcClick();
    void CapitalCapturado(qv::Currency total) override;
    void ConceptoAgregado(const QString &nombre) override;
    void LimpiaDatos();
    void ConsultaPoliza();
    // The capture as the checks read it (amounts read strictly: letters
    // throw qv::ui::CampoNoNumerico naming the field or cell).
    MesPresBan Captura() const;
    QVector<LineaBancoPres> Lineas() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void llenaConceptos();
    bool periodo();
    void buscaPoliza();
    void bloquea(bool bloqueado);
    bool mostrado_ = false;
};

extern TfrmAltaPagosPresBan *frmAltaPagosPresBan;
