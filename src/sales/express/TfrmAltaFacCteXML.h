#pragma once

#include "parties/ReceptorCliente.h"
#include "platform/ui/Lista.h"
#include "sales/express/GuardadoVentaExpress.h"
#include "sales/express/LectorVentaCFDI.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class TfrmAltaFacCteXML;
}
class QComboBox;
class QLineEdit;

// The express sales register fed by stamped files: for a year and month the
// clerk reads each sale's CFDI (read and checked once by LectorVentaCFDI),
// sees it in the capture panel, chooses the income it is booked to and adds
// it as a row; the save books every new row as an invoice with its line and
// entry, each row its own unit of work (the express register's save path),
// and the month's rows go to a workbook.  The month's stored invoices are
// listed in the same grid, locked.
class TfrmAltaFacCteXML : public QWidget, public ReceptorCliente {
public:
    enum Columna {
        ColMarca = 0,
        ColSerie,
        ColNumero,
        ColUUID,
        ColFecha,
        ColCliente,
        ColIngreso,
        ColSubtotal,
        ColDescuento,
        ColIVA,
        ColRetIVA,
        ColRetISR,
        ColIEPS,
        ColTotal,
        ColMoneda,  // "M.N." or "Dlls": the currency the row's amounts are in
        ColIDFactura,
        Columnas
    };

    explicit TfrmAltaFacCteXML(QWidget *parent = nullptr);
    ~TfrmAltaFacCteXML() override;

    std::unique_ptr<Ui::TfrmAltaFacCteXML> ui;
    QString TipoDocumento = QStringLiteral("Factura");
    int Ejercicio = 0, Mes = 0;
    int IDMoneda = 0, IDMonedaDolares = 0, IDCtaMayorIngresos = 0, IDCtaIVAPorCobrar = 0, IDCtaAnticiposISR = 0, IDCtaAnticiposIVA = 0;
    // Chooses the workbook's name (tests set it; default: the save dialog).
    std::function<QString(const QString &propuesto)> ElegirLibro;

    bool CargarFacturas();
    void btnLeerXMLClick();
    void btnAgregarClick();
    void btnGuardarClick();
    void btnEliminarSelClick();
    void btnEnviarXLSClick();
    void LimpiarCaptura();
    // The customer search and the customer master, for a sale whose
    // receiver is not (yet) a customer of the company: the customer chosen
    // or created becomes the sale's.
    void btnCatalogoClientesClick();
    void btnAltaClienteClick();
    void RecibeCliente(const ClienteDevuelto &c) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void FormShow();
    void Muestra(int fila, const qv::sales::FilaVentaExpress &f, const QString &serie, const QString &uuid,
                 const QDate &fecha, bool guardada);
    void SumaTotal();
    int IDIngreso() const;
    // The customers of the company by number and by name, at the same index,
    // with their RFC, id, account, currency and accounts in hidden lists.
    void LlenaClientes();
    // The customer chosen in the lists (by index), typed into one of them
    // (Enter), or handed over: the sale's, with the currency it bills in.
    void ClienteElegido(int indice);
    bool ClienteTecleado(QComboBox *lista);
    void MuestraCliente(int idCliente);
    bool TomaCliente(int idCliente);
    bool CalcularImportes(qv::sales::VentaCFDI &v);
    qv::sales::MesVentaExpress DatosMes() const;

    qv::sales::LectorVentaCFDI lector_;
    qv::sales::VentaCFDI actual_;
    bool hayActual_ = false, mostrada_ = false, leyendo_ = false;
    // The panel's amounts stand as read or typed; a total typed alone (with
    // nothing typed after it) is worked backwards.
    bool tecleados_ = true;
    bool comoArchivo_ = true;                   // the panel's amounts as the file stamped them
    QList<qv::sales::FilaVentaExpress> filas_;  // the grid's rows, at their row less one
    qv::ui::Lista idsCtasIng_;
    qv::ui::Lista rfcClientes_, idClientes_, ctaClientes_, monClientes_, antClientes_, flucClientes_, dllsClientes_;
};

extern TfrmAltaFacCteXML *frmAltaFacCteXML;
