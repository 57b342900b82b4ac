#pragma once

#include "reports/ConciliacionArchivos.h"
#include "reports/MarcoEstados.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace Ui {
class TfrmConciliaArchivos;
}

// "CONCILIACIÓN DE ARCHIVOS": a workbook of documents kept outside the
// system (sales invoices or credit notes, purchases or their credit notes)
// against the books of the current company and branch.  "Dif. Cargar al
// Sistema" lists the workbook's rows the books lack or hold with another
// amount; "Dif. Borrar del Sistema" the documents of the chosen period,
// currency and branch of purchase the workbook lacks.  The workbook is read
// through the sheet layer; the books with one query per comparison.  It
// only reads.
class TfrmConciliaArchivos : public MarcoEstados {
public:
    explicit TfrmConciliaArchivos(QWidget *parent = nullptr);
    ~TfrmConciliaArchivos() override;

    std::unique_ptr<Ui::TfrmConciliaArchivos> ui;

    // The run's choices.
    QString TipoArchivo;
    QString TipoParte;  // "Cliente" or "Proveedor"
    bool EsFactura = false;
    int IDMonedaPesos = 0, IDMonedaDolares = 0, IDMoneda = 0;
    QString NomSucursal;
    QString TipoPeriodo;
    int MesInicial = 0, MesFinal = 0;
    // What the heading check gathered.
    QString MensajeEncabezados;
    bool FallaEncabezados = false;
    // The workbook as loaded, its heading row first (sheet column A first).
    QList<QStringList> HojaArchivo;

    Periodo PeriodoElegido() const override;
    void cbxTipoArchivoChange();
    void rgpTipoPeriodoClick();
    void btnSelArchivoClick();
    void btnEnviarClick();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    // The three grids laid out for the chosen type; a loaded workbook is
    // only dropped when the user says so.
    void ConfiguraColumnas();
    bool ValidaEncabezados();
    void ComparaDiferencias(bool cargar, bool borrar);

protected:
    void FormShow() override;

private:
    bool HojaCargada() const;
    void PreparaDiferencias(QTableView *grid, ConciliacionArchivos::Tipo t);
    void LlenaDiferencias(QTableView *grid, const QList<ConciliacionArchivos::Fila> &filas);
    bool TomaPeriodo(ConciliacionArchivos::Filtro &f);
    int tipoAnterior_ = 0;
};

extern TfrmConciliaArchivos *frmConciliaArchivos;
