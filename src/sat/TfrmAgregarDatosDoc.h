#pragma once

#include "sat/IndiceFolios.h"

#include <QDate>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAgregarDatosDoc;
}
namespace qv::ui {
class Grid;
}
namespace qv::db {
class Query;
}

// "AGREGAR EL FOLIO FISCAL A COMPROBANTES": lists the documents of a period
// (sales invoices, or supplier invoices, expense lines and petty-cash lines)
// and attaches to each the UUID of its stamped CFDI file, for a whole folder
// at once (matched by series, folio and RFC) or one row at a time; "Guardar"
// stores the UUIDs attached to documents that had none.
class TfrmAgregarDatosDoc : public QWidget {
public:
    explicit TfrmAgregarDatosDoc(QWidget *parent = nullptr);
    ~TfrmAgregarDatosDoc() override;

    std::unique_ptr<Ui::TfrmAgregarDatosDoc> ui;

    void FormCreate();
    void FormShow();
    void cbxTipoDocumentoChange();
    void rgpTipoPeriodoClick();
    void rgpTipoReporteClick();
    void btnEjecutarClick();
    void btnExaminarClick();
    void btnAgregarClick();
    void btnGuardarClick();
    void btnCancelarClick();
    void btnSalirClick();
    // The row button of a list ("Facturas", "Compras", "Gastos", "Cajas").
    void grdButtonClick(const QString &pestania, int fila);

    void LlenaFacturas();
    void LlenaGastos();
    void LlenaCajasChicas();
    // Appends the full path of every file of the folder matching the mask
    // (and, recursively, of its subfolders not starting with ".").
    static void BuscaArchivos(const QString &carpeta, const QString &mascara, QStringList &lista, bool recursivo);
    // Reads one XML file: row > 0 writes its UUID and path into that row of
    // the list named by the key; row 0 looks for its row through the index
    // of the visible lists.
    void AgregaDatosXML(const QString &ruta, int fila, const QString &pestania);

    // One list's layout.
    struct Lista {
        qv::ui::Grid *grid = nullptr;
        QString clave;  // "Facturas", "Compras", "Gastos", "Cajas"
        int colNumero, colRFC, colUUID, colXML, colUUIDFac, ultimaGris;
        bool visible = false;
    };

protected:
    void showEvent(QShowEvent *event) override;

private:
    void preparaLista(Lista &l, const QStringList &titulos, const QList<int> &anchos, const QList<int> &ocultas);
    void vaciaLista(Lista &l);
    void agregaBoton(Lista &l, int fila);
    void pintaFila(Lista &l, int fila, int primeraImporte, int ultimaImporte);
    void pintaUUID(Lista &l, int fila);
    QString condicionPeriodo(const QString &columna) const;
    void enlazaPeriodo(qv::db::Query &q) const;
    Lista *listaPorClave(const QString &clave);
    void construyeIndice();

    QString TipoDocumento, TipoParte, TipoPeriodo, TipoReporte;
    int Ejercicio = 0, MesInicial = 0, MesFinal = 0;
    QDate FechaCorte;
    QStringList Archivos;
    Lista listas_[4];
    IndiceFolios indice_;
    bool mostrada_ = false;
};

extern TfrmAgregarDatosDoc *frmAgregarDatosDoc;
