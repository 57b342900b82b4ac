#pragma once

#include "reports/MarcoEstados.h"

#include <QList>
#include <QString>
#include <memory>

namespace Ui {
class TfrmRepRelacionRetISRIVADoc;
}
namespace qv::db {
class StoredProc;
}

// "RELACIÓN ANALÍTICA DE RETENCIONES DE ISR E IVA": for a period, the ISR
// and IVA retained on the documents of customers (of suppliers), by
// retention type and party: an analytic relation with each document and its
// payments and a summary per party, each by payments issued and by the bank
// statement.  The rows come from the retention relation procedure; the
// window groups and totals them.  It only reads.
class TfrmRepRelacionRetISRIVADoc : public MarcoEstados {
public:
    explicit TfrmRepRelacionRetISRIVADoc(QWidget *parent = nullptr);
    ~TfrmRepRelacionRetISRIVADoc() override;

    std::unique_ptr<Ui::TfrmRepRelacionRetISRIVADoc> ui;

    // Mode fields: "Cliente" (any other text: suppliers) and the retention
    // type the procedure receives (each run takes the combo's).
    QString TipoPersona, TipoReporte;
    int MesInicial = 1, MesFinal = 12;
    QString TextoPeriodo, TituloAnalitico, TituloResumen;
    // Carried from one payment row to the next.
    QString Referencia, Banco;
    // Per grid, the rows ruled above and below (and, in the summaries, the
    // final total boxed).
    QHash<const QTableView *, QList<int>> FilasBorde, FilasTotalFinal;

    Periodo PeriodoElegido() const override;
    bool EsCliente() const;
    void cbxTipoRetencionChange();
    void rgpTipoPeriodoClick();
    void btnEjecutarClick();
    void LlenarRelacion(bool porEdoCta);
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();

protected:
    void FormShow() override;
    void FilaElegida(QTableView *grid, int fila) override;

private:
    void PonTitulos();
    void PagoDeFila(const qv::db::StoredProc &sp);
    QStringList TitulosImpresion(const QString &prefijoFecha);
};

extern TfrmRepRelacionRetISRIVADoc *frmRepRelacionRetISRIVADoc;
