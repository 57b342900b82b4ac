// Saving a payment receipt: the checks, the receipt's master, the month's
// deposit of the beneficiary account, per payment a deposit voucher with its
// bank movement and the payment record, per paid invoice its register row,
// the voucher's detail, the related-document record and the journal
// movements, then the deposit detail and (one payment) the bank statement.
//
// All of that is one unit of work on the business connection: a failure at
// any step rolls every record back, so no invoice keeps a payment that no
// receipt backs and no movement is left without its voucher.  Only what a
// rollback cannot undo happens after the commit: the CFDI files and the
// provider's stamp.  A receipt whose stamp failed stays saved (a stamp the
// provider may have given cannot be taken back by deleting the receipt) and
// "Guardar" stamps it again.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/FormatosFactura.h"
#include "documents/XmlGuardado.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/WriteGuard.h"
#include "sales/pagos/TfrmAltaFacPagosV33.h"
#include "ui_TfrmAltaFacPagosV33.h"

#include <QDir>
#include <QXmlStreamReader>
#include <exception>

using qv::Currency;
using qv::Rate;
using namespace qv::documents;

std::function<bool(TfrmAltaFacPagosV33::PasoGuardado, int)> TfrmAltaFacPagosV33::FallaGuardado;
std::function<bool(TfrmAltaFacPagosV33 &)> TfrmAltaFacPagosV33::GenerarCFDI;

namespace {

bool verdaderoPagosGuardar(const QString &t) {
    const QString s = t.trimmed();
    return !s.isEmpty() && s != QLatin1String("0") && s.toLower() != QLatin1String("false");
}

bool esPesosPagosGuardar(const QString &tipo) {
    return tipo.trimmed().toUpper() == QLatin1String("PESOS");
}

Rate tasaDePagosGuardar(const QString &texto) {
    return qv::tasaDeTexto(texto);
}

QString elegidoPagosGuardar(QComboBox *combo, const qv::ui::Lista &lista) {
    const int i = combo->currentIndex();
    return i >= 0 ? lista.item(i) : QString();
}

// Where the two grids of paid documents (one payment's, and the detail of
// several payments) keep the values that are not in the same column.
struct ColumnasDocumento {
    int uuid, serie, folio, ieps;
    bool marcaPorUUID;  // a message names the document by its UUID
};
constexpr ColumnasDocumento ColumnasPagoDR{1, 2, 3, 31, true};
constexpr ColumnasDocumento ColumnasPagoDet{2, 30, 31, 44, false};

// Reads a paid document's grid line. False when nothing is paid on it; a
// missing currency mark leaves its message in `falta`.
bool leeDocumento(qv::ui::Grid *g, int fila, const ColumnasDocumento &k, const QString &monedaP,
                  TfrmAltaFacPagosV33::DocumentoPagado &d, QString &falta) {
    const auto c = [g, fila](int col) { return g->cell(col, fila).trimmed(); };
    const auto m = [g, fila](int col) { return importeDe(g->cell(col, fila)); };
    d = TfrmAltaFacPagosV33::DocumentoPagado();
    d.fila = fila;
    d.pagado = m(10);
    if (d.pagado <= Currency()) return false;
    d.uuid = c(k.uuid);
    d.serie = c(k.serie);
    d.folio = c(k.folio);
    d.moneda = c(4);
    d.tipoCambioDR = d.moneda == monedaP.trimmed() ? Rate() : tasaDePagosGuardar(c(5));
    d.parcialidad = c(7).toInt();
    d.total = m(8);
    d.saldoActual = m(9);
    d.saldoNuevo = m(11);
    d.fluctuacion = m(12);
    d.utilidad = m(13);
    d.idFactura = c(14).toInt();
    d.nomCtaIVA = c(15);
    d.iva = m(16);
    d.tipoCambioFactura = tasaDePagosGuardar(c(19));
    d.idCliente = c(20).toInt();
    d.enMonedaPago = m(26);
    d.idCatMonedaDR = c(28).toInt();
    d.nomCtaRetIVA = c(32);
    d.retIVA = m(33);
    d.retISR = m(35);
    d.ieps = m(k.ieps);
    d.marca = k.marcaPorUUID ? d.uuid : d.serie + d.folio;
    if (c(17).isEmpty())
        falta = QStringLiteral("No se especifica el tipo de moneda de la Fac: ") + d.marca + QStringLiteral(". ");
    else if (c(18).isEmpty())
        falta = QStringLiteral("No se especifica el tipo de moneda con el que se paga la Fac: ") + d.marca +
                QStringLiteral(". ");
    d.enDolares = verdaderoPagosGuardar(c(17));
    d.enPesos = verdaderoPagosGuardar(c(18));
    return true;
}

}  // namespace

void TfrmAltaFacPagosV33::btnGuardarClick() {
    if (ModoConsulta) return;
    // A second press while the receipt is being saved or stamped is ignored.
    if (Guardando) return;
    Guardando = true;
    struct Fin {
        bool &b;
        ~Fin() { b = false; }
    } fin{Guardando};
    auto *u = ui.get();
    HuboError = false;
    MensajeValidacion.clear();

    const auto terminado = [this, u] {
        u->btnCancelarComplemento->setVisible(true);
        u->btnVerPDF->setVisible(true);
        u->btnVistaPrevia->setVisible(false);
        func->ActualizaNumLogFactura(IDFactura, 4);
        if (IDFicha > 0) func->ActualizaNumLogFicha(IDFicha, 4);
        qv::ui::message(QStringLiteral("El complemento de pago se guardó correctamente"));
        GeneraPDFTimbrado();
        if (TieneCorreo) {
            u->btnEnviarCorreo->setVisible(true);
            if (qv::ui::confirm(QStringLiteral("¿Desea enviar por correo el complemento de pago?"))) {
                if (u->edtPara->text().trimmed().isEmpty())
                    u->edtPara->setText(qv::ui::inputBox(QStringLiteral("CORREO DEL CLIENTE: "),
                                                         QStringLiteral("Capture el correo del cliente"), QString())
                                            .value_or(QString()));
                EnviaCorreoComplemento();
            }
        }
        btnLimpiarClick();
        // The receipt that substituted a cancelled one is saved; the next
        // one substitutes nothing.
        EsSustitucion = false;
        IDFacturaSustituida = 0;
        UUIDSustituido.clear();
    };
    const auto sinTimbrar = [this] {
        PendienteTimbrar = true;
        // Stamped but not recorded: the road's message says so.
        if (TimbrePendiente.hay() || !DatosTimbrePendientes.uuid.isEmpty())
            return qv::ui::message(MensajeValidacion, qv::ui::Icon::Warning);
        qv::ui::message(TimbradoCFDI::AvisoSinTimbrar(QStringLiteral("El complemento de pago ") + SerieFolio.trimmed(),
                                                      false, MensajeValidacion,
                                                      QStringLiteral("use \"Guardar\" aquí o \"Timbrar\" en la "
                                                                     "consulta")),
                        qv::ui::Icon::Warning);
    };

    // A receipt saved whose stamp failed: only its CFDI is made again.
    if (PendienteTimbrar && IDFactura > 0) {
        if (TimbraComplementoGuardado()) {
            PendienteTimbrar = false;
            terminado();
        } else {
            sinTimbrar();
        }
        return;
    }

    // Checks that need nothing of the capture.
    if (!QDir(RutaSalida).exists()) {
        MensajeValidacion += QStringLiteral("No existe el directorio: ") + RutaSalida + QStringLiteral(". ");
        HuboError = true;
    }
    if (CveRegimenEmpresa.trimmed().isEmpty() &&
        elegidoPagosGuardar(u->cbxRegimen, cbxCveRegimen).trimmed().isEmpty()) {
        MensajeValidacion += QStringLiteral("No está indicado el tipo de regimen. ");
        HuboError = true;
    }
    if (HuboError) {
        qv::ui::message(MensajeValidacion, qv::ui::Icon::Warning);
        return;
    }
    if (!func->ValidaRFC(TipoPersonaCliente, RFCCliente)) {
        qv::ui::message(func->MensajeError, qv::ui::Icon::Warning);
        u->btnGuardar->setEnabled(true);
        return;
    }
    if (!EsCertificadoSello && !CertificadoDesconocido) {
        qv::ui::message(QStringLiteral("El certificado seleccionado no es válido, verifique"), qv::ui::Icon::Warning);
        u->btnGuardar->setEnabled(true);
        return;
    }

    // What was typed is read before the unit of work opens.
    LeeCapturaNumerica();
    u->dtpFecha->setDateTime(Ahora());
    Ejercicio = u->dtpFecha->date().year();
    Mes = u->dtpFecha->date().month();
    HuboError = false;
    MensajeValidacion.clear();

    const QString folioPropuesto = u->edtNumFactura->text().trimmed();
    if (!GuardaComplementoPago()) {
        // Nothing of the receipt is left: the unit of work rolled back, and
        // with it any fluctuation account it created.
        IDFactura = 0;
        IDFicha = 0;
        IDFacturaComplPago = 0;
        IDCuentaFluctuacionCliente = 0;
        IDCuentaFluctuacionBanco = 0;
        qv::ui::message(MensajeValidacion.trimmed().isEmpty()
                            ? QStringLiteral("No se guardó el complemento de pago")
                            : MensajeValidacion + QStringLiteral(" No se guardó el complemento de pago"),
                        qv::ui::Icon::Warning);
        u->btnGuardar->setEnabled(true);
        return;
    }
    // The records are committed: the number the save gave, when another
    // user took the proposed one meanwhile; now the CFDI.
    if (QString::number(NumFactura) != folioPropuesto) {
        u->edtNumFactura->setText(QString::number(NumFactura));
        qv::ui::message(QStringLiteral("El complemento de pago se guardó con el folio %1").arg(SerieFolio));
    }
    if (TimbraComplementoGuardado()) {
        terminado();
    } else {
        sinTimbrar();
    }
    u->btnGuardar->setEnabled(true);
}

bool TfrmAltaFacPagosV33::TimbraComplementoGuardado() {
    HuboError = false;
    MensajeValidacion.clear();
    // The database going away after the receipt was committed (a server
    // restarted, a connection cut) leaves it saved without its stamp: the
    // caller names it; a stamp the provider gave stays held by the road.
    try {
        return TimbraComplementoGuardadoPasos();
    } catch (const std::exception &e) {
        MensajeValidacion += QString::fromUtf8(e.what()) + QStringLiteral(". ");
        HuboError = true;
        return false;
    }
}

bool TfrmAltaFacPagosV33::TimbraComplementoGuardadoPasos() {
    const auto falla = [this] {
        if (!FallaGuardado || !FallaGuardado(PasoGuardado::Documento, 0)) return false;
        MensajeValidacion += QStringLiteral("Falla provocada en el timbrado. ");
        return true;
    };
    if (falla()) return false;
    // A stamp given but not recorded is recorded, never sent again.
    if (TimbrePendiente.hay()) return RegistrarTimbrePendiente();
    if (!DatosTimbrePendientes.uuid.isEmpty()) return RegistrarDatosTimbre(DatosTimbrePendientes);
    TimbreRegistrado = false;
    try {
        if (!(GenerarCFDI ? GenerarCFDI(*this) : GeneraComprobante())) return false;
    } catch (const std::exception &e) {
        MensajeValidacion += QString::fromUtf8(e.what()) + QLatin1Char(' ');
        return false;
    }
    // The stamp as the stored document carries it (the window's UUID when
    // nothing is stored). Messages of the later checks do not undo a stamp
    // the provider gave: the stamp is recorded and they are shown as a
    // warning.
    TimbradoCFDI::Timbre t = TimbradoCFDI::TimbreDe(
        qv::documents::xmlGuardado(func->Conexion(), qv::documents::DocumentoXml::Factura, IDFactura).xml);
    if (t.uuid.isEmpty()) {
        if (HuboError) return false;
        t.uuid = UUID;
        t.fecha = FechaTimbrado;
    }
    // A stamp not recorded leaves the receipt pending: the next "Guardar"
    // records it from the stored XML without sending it again.
    if (!t.uuid.trimmed().isEmpty() && !TimbreRegistrado && !RegistrarDatosTimbre(t)) {
        HuboError = true;
        return false;
    }
    if (HuboError && !MensajeValidacion.trimmed().isEmpty()) qv::ui::message(MensajeValidacion, qv::ui::Icon::Warning);
    HuboError = false;
    MensajeValidacion.clear();
    return true;
}

bool TfrmAltaFacPagosV33::GuardaComplementoPago() {
    auto *u = ui.get();
    TdbmAdministrativo &dbm = *dbmAdministrativo;
    const auto error = [this](const QString &texto) {
        MensajeValidacion += texto;
        HuboError = true;
        return false;
    };
    const auto falla = [this](PasoGuardado paso, int fila = 0) {
        if (!FallaGuardado || !FallaGuardado(paso, fila)) return false;
        MensajeValidacion += QStringLiteral("Falla provocada en el guardado. ");
        HuboError = true;
        return true;
    };
    const bool multiples = PagosMultiples && VariosPagos;

    qv::db::Connection &cnn = func->Conexion();
    // A message of the checks below waits for the unit of work to end.
    qv::ui::DeferredMessages avisos;
    try {
        // The checks run inside the unit of work too: a payer account or a
        // fluctuation account they register goes with a save that fails.
        qv::db::Transaction registros(cnn);

        if (IDCliente <= 0) return error(QStringLiteral("No ha seleccionado correctamente al cliente. "));
        // The rate of each payment: the one captured, or with several
        // payments the one of each payments line.
        bool extranjera = false;
        QList<Rate> tasas;
        if (multiples) {
            qv::ui::Grid *p = u->grdPagos;
            for (int r = 1; r < p->rowCount(); ++r) {
                const QString clave = p->cell(5, r).trimmed();
                if (clave.isEmpty() || clave == QLatin1String("MXN")) continue;
                extranjera = true;
                tasas << tasaDePagosGuardar(p->cell(6, r));
            }
        } else {
            tomaMonedaPago();
            TipoCambio = tipoCambioCapturado();
            tasas << TipoCambio;
            extranjera = !esPesosPagosGuardar(TipoMoneda);
        }
        for (const Rate &tc : tasas)
            if (tc > Rate(50)) return error(QStringLiteral("El tipo de cambio es muy alto, verifique. "));
        if (extranjera) {
            for (const Rate &tc : tasas)
                if (tc <= Rate()) return error(QStringLiteral("Debe indicar el tipo de cambio del día. "));
            if (IDCuentaFluctuacionCliente <= 0)
                IDCuentaFluctuacionCliente = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Cliente"), IDCliente);
            if (IDCuentaFluctuacionCliente <= 0) {
                qv::ui::message(QStringLiteral("Falta la cuenta de Fluctuación del Cliente, no se pudo registrar"),
                                qv::ui::Icon::Warning);
                return false;
            }
        }
        const QString numero = u->edtNumFactura->text().trimmed();
        if (numero.isEmpty())
            return error(QStringLiteral("Debe estar seleccionado el número del recibo de pago o complemento. "));
        bool numeroOk = false;
        NumFactura = numero.toInt(&numeroOk);
        if (!numeroOk || NumFactura <= 0)
            return error(QStringLiteral("El número del recibo de pago no es válido: ") + numero + QStringLiteral(". "));
        if (IDCtaCliente <= 0) return error(QStringLiteral("No ha seleccionado correctamente al cliente. "));
        IDRFC = func->BuscaRFC(RFCCliente);
        if (IDRFC <= 0) return error(QStringLiteral("No se encuentra el rfc seleccionado. "));

        int idCatRegimen = elegidoPagosGuardar(u->cbxRegimen, cbxIDRegimen).toInt();
        const QString cveRegimen = elegidoPagosGuardar(u->cbxRegimen, cbxCveRegimen);
        if (!cveRegimen.trimmed().isEmpty()) {
            CveRegimenEmpresa = cveRegimen;
            NomRegimenEmpresa = elegidoPagosGuardar(u->cbxRegimen, cbxNomRegimen);
        }
        // The receipt's CFDI states the regime the master keeps: the firm's
        // own when none was chosen.
        if (idCatRegimen <= 0) {
            const int i = cbxCveRegimen.indexOf(CveRegimenEmpresa.trimmed());
            if (i >= 0) idCatRegimen = cbxIDRegimen.item(i).toInt();
        }
        const QDateTime fechaRecibo = u->dtpFecha->dateTime();
        LugarExpedicion = u->edtLugarExp->text().trimmed();
        const int idCatUsoCFDI = elegidoPagosGuardar(u->cbxUsoCFDI, cbxIDUsoCFDI).toInt();
        CveUsoCFDI = elegidoPagosGuardar(u->cbxUsoCFDI, cbxCveUsoCFDI);
        MetodoPago.clear();
        CondPago.clear();
        NumCtaPago.clear();
        UUID.clear();
        if (CveRegimenEmpresa.trimmed().isEmpty())
            return error(QStringLiteral("Debe seleccionar un regimen fiscal para el emisor. "));
        if (CveUsoCFDI.trimmed().isEmpty()) return error(QStringLiteral("Debe estar seleccionado el uso del cfdi. "));
        if (LugarExpedicion.isEmpty())
            return error(QStringLiteral("Debe indicar el código postal del lugar de expedición del CFDI. "));
        if (IDTipoFactura <= 0) return error(QStringLiteral("Debe estar seleccionado el tipo de comprobante. "));
        if (!ValidarCliente()) {
            if (MensajeValidacion.trimmed().isEmpty())
                MensajeValidacion += QStringLiteral("Hubo errores en la información del cliente. ");
            HuboError = true;
            return false;
        }
        // The customer the invoices' lines name.
        const int idClienteRecibo = IDCliente;
        const bool pagoValido = multiples ? ValidarComplementoMultiple() : ValidarPago();
        IDCliente = idClienteRecibo;
        if (!pagoValido) {
            if (MensajeValidacion.trimmed().isEmpty())
                MensajeValidacion += QStringLiteral("Hubo errores en la información del complemento. ");
            HuboError = true;
            return false;
        }
        SerieFolio = Serie.trimmed() + QString::number(NumFactura);

        Tfunc::FacturaMaestro m;
        m.idEmpresa = dbm.IDEmpresa;
        m.idSucursal = elegidoPagosGuardar(u->cbxSucursal, cbxIDSucursal).toInt();
        m.idCliente = IDCliente;
        m.tipoFactura = QStringLiteral("Cliente");
        // The number on screen is a proposal: the save takes the next of the
        // series inside this unit of work, so two users never share one.
        m.numFactura = 0;
        m.folioInicial = FolioInicialSerie;
        m.idMoneda = m.idMonedaPago = IDMonedaTipoCambio > 0 ? IDMonedaTipoCambio : IDMoneda;
        m.fechaFactura = fechaRecibo;
        m.tipoCambio = Rate();
        m.estadoRegistro = QStringLiteral("Factura en ceros");
        m.totalPagarLetra = TotalLetra;
        m.clasificacionFac = TipoProducto;
        m.idTipoFac = IDTipoFactura;
        m.idRFC = IDRFC;
        m.version = VersionCFDI;
        m.serie = Serie;
        m.ejAprobacion = EjercicioAprobacion;
        m.numAprobacion = NumAprobacion;
        m.tipoComprobante = TipoComprobante;
        m.esElectronica = true;
        m.lugarExp = LugarExpedicion;
        m.numCliente = NumCliente;
        m.nomCliente = NomCliente;
        m.rfcCliente = RFCCliente;
        m.domicilioCliente = CalleCliente;
        m.coloniaCliente = ColoniaCliente;
        m.delCliente = MunicipioCliente;
        m.cpCliente = CPCliente.trimmed().toInt();
        m.localidadCliente = LocalidadCliente;
        m.estadoCliente = EstadoCliente;
        m.idCatRegimen = idCatRegimen;
        m.idCatUsoCFDI = idCatUsoCFDI;
        // The receiver's regime as the paid invoices state it, which the
        // receipt's CFDI states too.
        m.cveRegimenReceptor = CveRegimenCliente.trimmed();
        m.tieneCFDIRel = EsSustitucion;
        m.idCatTipoRelacion = EsSustitucion ? IDCatTipoRelacion : 0;
        m.fechaVenc = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        IDFactura = func->AltaFacturaMaestroElec(m);
        if (IDFactura <= 0) {
            IDFactura = 0;
            return error(func->MensajeError);
        }
        if (falla(PasoGuardado::Maestro)) return false;
        // The receipt it substitutes: without this link the new CFDI would
        // not name the one it replaces.
        if (EsSustitucion && func->AltaFacturaCFDIRel(IDFactura, IDFacturaSustituida, IDCatTipoRelacion) <= 0)
            return error(func->MensajeError);

        const int guardado = func->NumFacturaPorID(IDFactura);
        if (guardado > 0) NumFactura = guardado;
        SerieFolio = Serie.trimmed() + QString::number(NumFactura);
        // Taken inside the unit of work, so two saves never share a number.
        NumMovimiento = func->SiguienteNumMovimiento();
        DescripcionMov = QStringLiteral("Factura: ") + QString::number(NumFactura);
        // The receipt's ledger lines kept and written together before the
        // commit, the paid invoices read once for their IEPS shares;
        // whatever is kept when the save stops early is dropped.
        struct Suelta {
            TfrmAltaFacPagosV33 &w;
            ~Suelta() { w.SueltaLineasRecibo(); }
        } suelta{*this};
        AgrupaLineasRecibo(FacturasPagadas(multiples));
        Ejercicio = FechaPago.date().year();
        Mes = FechaPago.date().month();

        if (multiples) {
            GuardaPagosMultiples();
            if (HuboError) return false;
        } else {
            IDDeposito = func->AltaDepositos(Mes, dbm.IDEmpresa, dbm.IDSucursal, IDBancoCtaBen, Ejercicio, Mes);
            if (IDDeposito <= 0) return error(QStringLiteral("Error al guardar el depósito. "));
            if (falla(PasoGuardado::Deposito)) return false;
            NumFicha = 0;  // the voucher takes the next number of the deposit as it is stored
            if (!GuardaFichaDeposito() || falla(PasoGuardado::Ficha)) return false;
            // One payment's taxes are its documents': nothing of its own.
            ImpuestosDelPago = {};
            if (!GuardaPago() || falla(PasoGuardado::Pago)) return false;
            GuardaDocumentosRelacionados();
            if (HuboError) return false;
            if (func->AltaDepositosDetalles(IDDeposito, IDFicha) < 0)
                return error(QStringLiteral("Hubo errores en el registro de detalle del depósito. "));
            if (falla(PasoGuardado::DepositoDetalle)) return false;
            IDEstadoCuenta = func->AltaEstadoCuenta(IDBancoCtaBen, Ejercicio, Mes, Currency(), Currency());
            if (IDEstadoCuenta <= 0) return error(func->MensajeError);
            Tfunc::EstadoCuentaDetalle e;
            e.idEstadoCuenta = IDEstadoCuenta;
            e.idTipoMovimiento = IDTipoMovimientoDeposito;
            e.fecha = FechaPago;
            e.numero = QString::number(NumFicha);
            e.referencia =
                QStringLiteral("Ficha ") + QString::number(Mes) + QStringLiteral(" - ") + QString::number(NumFicha);
            e.abono = MontoPago;
            e.saldoActual = MontoPago;
            e.idFicha = IDFicha;
            if (func->AltaEstadoCuentaDetalles(e) <= 0)
                return error(QStringLiteral(" ") + func->MensajeError + QStringLiteral(". "));
            if (falla(PasoGuardado::EstadoCuenta)) return false;
        }
        if (!PosteaLineasRecibo()) return false;
        registros.commit();
    } catch (const std::exception &e) {
        // The unit of work rolled back as it went out of scope.
        return error(QString::fromUtf8(e.what()) + QLatin1Char(' '));
    }
    return true;
}

std::vector<int> TfrmAltaFacPagosV33::FacturasPagadas(bool multiples) const {
    qv::ui::Grid *g = multiples ? ui->grdPagoDet : ui->grdPagoDR;
    const ColumnasDocumento &k = multiples ? ColumnasPagoDet : ColumnasPagoDR;
    std::vector<int> ids;
    for (int r = 1; r < g->rowCount(); ++r) {
        DocumentoPagado d;
        QString falta;
        if (leeDocumento(g, r, k, MonedaP, d, falta) && d.idFactura > 0) ids.push_back(d.idFactura);
    }
    return ids;
}

bool TfrmAltaFacPagosV33::GuardaFichaDeposito() {
    TdbmAdministrativo &dbm = *dbmAdministrativo;
    IDFicha = func->AltaFichas(IDDeposito, dbm.IDEmpresa, dbm.IDSucursal, NumFicha, FechaPago, MontoPago, TipoCambioP,
                               dbm.NomUsuario, Currency(), Currency(), Currency());
    if (IDFicha <= 0) {
        IDFicha = 0;
        HuboError = true;
        MensajeValidacion += QStringLiteral("No se guardó el la ficha de depósito. ");
        return false;
    }
    NumFicha = func->NumFichaPorID(IDFicha);
    const QString descripcion = QStringLiteral("Ficha No. ") + QString::number(NumFicha);
    // The bank receives the payment as captured, in the payment's currency;
    // the movements of each paid document carry the fluctuation.
    return AsientaRecibo(
        LineaRecibo(QStringLiteral("Cargo"), IDBancoCtaBen, MontoPago, IDDeposito, QStringLiteral("RC"), descripcion),
        QStringLiteral("No se guardó el movimiento de cargo a la cuenta del banco. "));
}

bool TfrmAltaFacPagosV33::GuardaPago() {
    Tfunc::ComplPago p;
    p.idFactura = IDFactura;
    p.version = VersionCFDI;
    p.fechaPago = FechaPago;
    p.idCatFormaPago = IDCatFormaPago;
    p.idCatMoneda = IDCatMoneda;
    p.idMoneda = IDMoneda;
    p.tipoCambio = TipoCambioP;
    p.monto = MontoPago;
    p.numOperacion = NumOperacion;
    p.idBancoCtaOrigen = IDBancoCtaOrigen;
    p.rfcEmisorCtaOrd = RFCCtaOrd;
    p.nomBancoOrd = NomBancoOrd;
    p.ctaOrdenante = CtaOrdenante;
    p.idBancoCtaBen = IDBancoCtaBen;
    p.rfcEmisorCtaBen = RFCCtaBen;
    p.nomBancoBen = NomBancoBen;
    p.ctaBeneficiario = CtaBeneficiario;
    p.idFicha = IDFicha;
    const qv::documents::ImpuestosPago &i = ImpuestosDelPago;
    p.impRetIVA = i.retIVA;
    p.impRetISR = i.retISR;
    p.impIEPS = i.ieps;
    p.baseTrasIVA16 = i.base16;
    p.impTrasIVA16 = i.iva16;
    p.baseTrasIVA8 = i.base8;
    p.impTrasIVA8 = i.iva8;
    p.baseTrasIVA0 = i.base0;
    p.impTrasIVA0 = i.iva0;
    p.baseTrasIVAExento = i.baseExenta;
    p.tipoCambioDia = TipoCambio;
    IDFacturaComplPago = func->AltaFacComplPago(p);
    if (IDFacturaComplPago <= 0) {
        IDFacturaComplPago = 0;
        MensajeValidacion += func->MensajeError;
        HuboError = true;
        return false;
    }
    return true;
}

// Registers for the customer the payer account typed in the capture (the
// bank and its SAT id were read by the payment's checks).  Nothing is
// registered when no account number was typed.
void TfrmAltaFacPagosV33::RegistraCuentaOrdenante() {
    if (IDBancoCtaOrigen > 0 || IDCliente <= 0 || CtaOrdenante.trimmed().isEmpty()) return;
    const int id = func->AltaClientesCtaBanco(IDCliente, RFCCtaOrd, NomBancoOrd, NomBancoOrd, CtaOrdenante,
                                              IDBancoSATOrd, QString());
    // A refusal stops the payment's checks with the procedure's message.
    if (id > 0)
        IDBancoCtaOrigen = id;
    else
        MensajeValidacion += func->MensajeError;
}

void TfrmAltaFacPagosV33::GuardaDocumentosRelacionados() {
    auto *u = ui.get();
    qv::ui::Grid *g = u->grdPagoDR;
    const auto error = [this](const QString &texto) {
        MensajeValidacion += texto;
        HuboError = true;
    };
    {
        qv::db::Query &q = qry->CobranzasTipo;
        q.close();
        q.bind(QStringLiteral("pTipoCobranza"), QStringLiteral("Facturas"));
        q.open();
        IDCobranza = q.eof() ? 0 : q.field(QStringLiteral("idcobranza")).asInteger();
        q.close();
    }
    if (IDFicha <= 0) return error(QStringLiteral(" No está seleccionada la ficha. "));
    if (IDFacturaComplPago <= 0) return error(QStringLiteral(" No está seleccionado el IDFacComplPago. "));

    for (int r = 1; r < g->rowCount(); ++r) {
        QString falta;
        if (!leeDocumento(g, r, ColumnasPagoDR, MonedaP, DocPagado, falta)) continue;
        if (!falta.isEmpty()) return error(falta);
        GuardaDocumentosPago();
        if (HuboError) return;
    }
}

// Writes the paid document in DocPagado: its register row, the voucher's
// detail, the related-document record and its journal movements.  The one-
// and several-payment roads read their lines into DocPagado and come here.
void TfrmAltaFacPagosV33::GuardaDocumentosPago() {
    DocumentoPagado &d = DocPagado;
    const auto error = [this](const QString &texto) {
        MensajeValidacion += texto;
        HuboError = true;
    };
    const auto falla = [this, &d](PasoGuardado paso) {
        if (!FallaGuardado || !FallaGuardado(paso, d.fila)) return false;
        MensajeValidacion += QStringLiteral("Falla provocada en el guardado. ");
        HuboError = true;
        return true;
    };
    const QString factura = QStringLiteral(" No. Factura = ") + d.serie + d.folio + QStringLiteral(". ");
    if (d.enDolares && TipoCambio <= Rate()) {
        foco(ui->edtTipoCambio);
        return error(QStringLiteral("Debe especificarse el tipo de cambio del día del depósito. "));
    }
    {
        qv::db::Query &q = qry->ClientesporID;
        q.close();
        q.bind(QStringLiteral("pIDCliente"), d.idCliente);
        q.open();
        if (!q.eof() && !q.field(QStringLiteral("idcuentacontable")).isNull()) {
            d.idCuentaCliente = q.field(QStringLiteral("idcuentacontable")).asInteger();
            d.idCuentaFluctuacionCliente = q.field(QStringLiteral("idcuentafluctuacion")).asInteger();
        }
        q.close();
    }
    if (d.idCuentaCliente <= 0) return error(QStringLiteral("No se encontró una cuenta asignada al cliente. "));

    const Currency saldoNuevo = d.saldoActual - d.pagado;
    d.cobrado = d.enDolares || d.enPesos ? d.pagado + d.fluctuacion + d.utilidad : d.enMonedaPago;
    if (saldoNuevo < Currency())
        return error(QStringLiteral("Hay un error en el saldo insoluto del documento relacionado. "));

    Tfunc::FacturaRegistro reg;
    reg.idFactura = d.idFactura;
    reg.fechaRegistro = FechaPago;
    reg.estadoRegistro = saldoNuevo.isZero() ? QStringLiteral("Pagado") : QStringLiteral("Pendiente de pago");
    reg.tipoRegistro = QStringLiteral("Abono");
    reg.formaPago = QStringLiteral("Ficha");
    reg.cantidadPagada = d.pagado;
    reg.saldoaPagar = saldoNuevo;
    reg.saldoAnterior = d.saldoActual;
    reg.saldoNuevo = saldoNuevo;
    reg.idFichaDeposito = IDFicha;
    reg.idDocumento = IDFacturaComplPago;
    reg.documento = QStringLiteral("ComplPago");
    IDFacturaRegistro = func->AltaFacturaRegistro(reg);
    if (IDFacturaRegistro <= 0)
        return error(func->MensajeError +
                     QStringLiteral("Hubo errores en la actualización del estado de registro de la Factura,") +
                     factura);
    if (falla(PasoGuardado::Registro)) return;

    DescripcionMov = QStringLiteral("Fac ") + d.serie + d.folio;
    Tfunc::FichaDetalle f;
    f.idFicha = IDFicha;
    f.idFactura = d.idFactura;
    f.idFacturaRegistro = IDFacturaRegistro;
    f.idCuentaContable = d.idCuentaCliente;
    f.cantidadPagada = d.cobrado;
    f.formaPago = FormaPago;
    bool numeroOk = false;
    const int numCobro = NumOperacion.trimmed().toInt(&numeroOk);
    // An operation number that is not a whole number stays in the payment
    // record only.
    f.numCobro = numeroOk ? numCobro : 0;
    f.idCobranza = IDCobranza;
    f.idBanco = IDBancoCtaOrigen;
    f.descripcion = DescripcionMov;
    f.idBancoSATOrig = IDBancoCtaOrigen;
    f.numCtaOrig = CtaOrdenante;
    if (func->AltaFichasDetalles(f) <= 0)
        return error(func->MensajeError +
                     QStringLiteral("Hubo errores en el registro del detalle de la ficha de depósito,") + factura);
    if (falla(PasoGuardado::FichaDetalle)) return;

    Tfunc::ComplPagoDoctoRel dr;
    dr.idFacturaComplPago = IDFacturaComplPago;
    dr.idFactura = IDFactura;
    dr.idDocumento = d.uuid;
    dr.idFacturaDR = d.idFactura;
    dr.numParcialidad = d.parcialidad;
    dr.impSaldoAnt = d.saldoActual;
    dr.impPagado = d.pagado;
    dr.impSaldoInsoluto = d.saldoNuevo;
    dr.porcIVA = Rate();
    dr.iva = d.iva;
    dr.porcRetIVA = Rate();
    dr.retIVA = d.retIVA;
    dr.porcRetISR = Rate();
    dr.retISR = d.retISR;
    dr.porcIEPS = Rate::fromString(QStringLiteral("0.08"));
    dr.ieps = d.ieps;
    dr.idCatMonedaDR = d.idCatMonedaDR;
    dr.tipoCambioDR = d.tipoCambioDR;
    if (func->AltaFacComplPagoDoctoRel(dr) <= 0)
        return error(func->MensajeError +
                     QStringLiteral("Hubo errores en el registro del detalle del complemento de pago,") + factura);
    if (falla(PasoGuardado::DoctoRel)) return;

    GuardaContabilidadDocumento();
    if (!HuboError) falla(PasoGuardado::Movimientos);
    if (HuboError) MensajeValidacion += QStringLiteral("Hubo un error al guardar la contabilidad de las facturas. ");
}

// Several payments: each line of grdPagos is one payment with its own
// voucher in the deposit recorded with it, its payment record and the lines
// of grdPagoDet that carry its number.  Each payment uses the exchange rate
// captured for it.
void TfrmAltaFacPagosV33::GuardaPagosMultiples() {
    auto *u = ui.get();
    qv::ui::Grid *p = u->grdPagos;
    qv::ui::Grid *det = u->grdPagoDet;
    const auto error = [this](const QString &texto) {
        MensajeValidacion += texto;
        HuboError = true;
    };
    const auto falla = [this](PasoGuardado paso, int fila) {
        if (!FallaGuardado || !FallaGuardado(paso, fila)) return false;
        MensajeValidacion += QStringLiteral("Falla provocada en el guardado. ");
        HuboError = true;
        return true;
    };
    {
        qv::db::Query &q = qry->CobranzasTipo;
        q.close();
        q.bind(QStringLiteral("pTipoCobranza"), QStringLiteral("Facturas"));
        q.open();
        IDCobranza = q.eof() ? 0 : q.field(QStringLiteral("idcobranza")).asInteger();
        q.close();
    }
    int pagos = 0;
    for (int r = 1; r < p->rowCount(); ++r) {
        const auto c = [p, r](int col) { return p->cell(col, r).trimmed(); };
        if (c(1).isEmpty() && c(4).isEmpty()) continue;
        NumPago = c(1).toInt();
        const QDate fecha = QDate::fromString(c(2), QStringLiteral("dd/MM/yyyy"));
        FechaPago = QDateTime(fecha.isValid() ? fecha : QDate(1900, 1, 1), QTime(0, 0));
        Ejercicio = FechaPago.date().year();
        Mes = FechaPago.date().month();
        MontoPago = importeDe(c(4));
        CveMoneda = c(5);
        MonedaP = CveMoneda == QLatin1String("USD") ? QStringLiteral("USD") : QStringLiteral("MXN");
        TipoMoneda = CveMoneda == QLatin1String("MXN") ? QStringLiteral("Pesos") : QStringLiteral("Dólares");
        TipoCambio = tasaDePagosGuardar(c(6));
        TipoCambioP = esPesosPagosGuardar(TipoMoneda) ? Rate() : TipoCambio;
        FormaPago = c(7);
        NumOperacion = c(8);
        NomBancoBen = c(9);
        CtaBeneficiario = c(10);
        RFCCtaBen = c(11);
        NomBancoOrd = c(12);
        CtaOrdenante = c(13);
        RFCCtaOrd = c(14);
        IDCatFormaPago = c(15).toInt();
        IDCatMoneda = c(16).toInt();
        IDBancoCtaBen = c(17).toInt();
        IDBancoCtaOrigen = c(18).toInt();
        IDMoneda = c(19).toInt();
        CveFormaPago = c(20);
        // retained IVA, retained ISR, IEPS, base 16, IVA 16, base 8, IVA 8,
        // base 0, IVA 0, exempt base: as the payment was added.
        const auto v = [&c](int col) { return importeDe(c(col)); };
        ImpuestosDelPago = {v(23), v(24), v(25), v(26), v(27), v(28), v(29), v(30), v(31), v(32)};
        IDDeposito = c(22).toInt();
        if (IDDeposito <= 0)
            IDDeposito = func->AltaDepositos(Mes, dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal,
                                             IDBancoCtaBen, Ejercicio, Mes);
        if (IDDeposito <= 0) return error(QStringLiteral("Error al guardar el depósito. "));
        if (!esPesosPagosGuardar(TipoMoneda) && TipoCambio <= Rate())
            return error(QStringLiteral("Debe capturar el tipo de cambio para esa moneda. "));
        NumFicha = 0;  // the voucher takes the next number of the deposit as it is stored
        if (!GuardaFichaDeposito() || falla(PasoGuardado::Ficha, r)) return;
        if (!GuardaPago() || falla(PasoGuardado::Pago, r)) {
            HuboError = true;
            return;
        }
        for (int d = 1; d < det->rowCount() && NumPago > 0; ++d) {
            if (det->cell(1, d).trimmed().toInt() != NumPago) continue;
            QString falta;
            if (!leeDocumento(det, d, ColumnasPagoDet, MonedaP, DocPagado, falta)) continue;
            if (!falta.isEmpty()) return error(falta);
            GuardaDocumentosPago();
            if (HuboError) return;
        }
        if (func->AltaDepositosDetalles(IDDeposito, IDFicha) < 0)
            return error(QStringLiteral("Hubo errores en el registro de detalle del depósito. "));
        if (falla(PasoGuardado::DepositoDetalle, r)) return;
        ++pagos;
    }
    if (pagos == 0) error(QStringLiteral("Hubo errores en la información del complemento. "));
}
