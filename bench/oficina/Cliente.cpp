#include "bench/oficina/Cliente.h"

#include "accounting/polizas/TfrmAltaPolizaDiario.h"
#include "bench/FacturaBench.h"
#include "bench/oficina/Compras.h"
#include "bench/oficina/Fletes.h"
#include "bench/oficina/Tesoreria.h"
#include "data/Tconta.h"
#include "database/procedures/Procedures.h"
#include "documents/CancelacionCFDI.h"
#include "documents/TimbradoCFDI.h"
#include "parties/TfrmAltaClientes.h"
#include "platform/db/DbError.h"
#include "platform/ui/Modal.h"
#include "sales/pagos/TfrmAltaFacPagosV33.h"
#include "sales/reportes/TfrmRepEdoCtaCtesDet.h"
#include "tests/support/Teclado.h"
#include "ui_TfrmAltaClientes.h"
#include "ui_TfrmAltaFacElecV33.h"  // generated beside this program
#include "ui_TfrmAltaFacPagosV33.h"
#include "ui_TfrmAltaPolizaDiario.h"
#include "ui_TfrmRepEdoCtaCtesDet.h"

#include <QDateTime>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>

#include <execinfo.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <functional>
#include <random>
#include <tuple>

using namespace qv::documents;

using namespace qv;

namespace oficina {
namespace {

int numeroCliente = 0;

// A fault met: said in Spanish, and the clerk goes on.
void aviso(const QString &texto) {
    std::fprintf(stderr, "Cliente %d: %s\n", numeroCliente, qPrintable(texto.simplified()));
    std::fflush(stderr);
}
void hecho(const char *clase) {
    std::printf("+ %s\n", clase);
    std::fflush(stdout);
}

// An invoice of this clerk, stamped and not yet paid.
struct Abierta {
    QString serieFolio;
    Currency total;
};

class Escritorio {
public:
    explicit Escritorio(const OpcionesCliente &o) : o_(o), azar_(o.semilla) {}

    bool entra() {
        // The clerk's files go to the run's folder (carpetaPrograma): the
        // folder of its own it was given goes now, as the clerk ends by
        // _Exit, which would leave it behind.
        fm_.carpeta.remove();
        fm_.dlg = std::make_unique<ui::ScriptedDialogs>();
        // The clerk closes what opens on its own (the printed receipt's preview).
        modales_ = std::make_unique<ui::ScopedModalDriver>([](QDialog &d) { d.reject(); });
        fm_.dbm = std::make_unique<TdbmAdministrativo>();
        fm_.dbm->EndpointCentral = o_.central;
        dbmAdministrativo = fm_.dbm.get();
        fm_.f = std::make_unique<Tfunc>();
        func = fm_.f.get();
        fm_.s = std::make_unique<Tstp>();
        stp = fm_.s.get();
        fm_.q = std::make_unique<Tqry>();
        qry = fm_.q.get();
        TfrmMenuPublico::LeeUsuarioSistema = [] { return QString(); };
        fm_.frm = std::make_unique<TfrmPassword>();
        frmPassword = fm_.frm.get();
        fm_.frm->show();
        fm_.frm->edtUsuario->setText(o_.usuario.isEmpty() ? QString::fromUtf8(database::DemoData::Usuario.name)
                                                          : o_.usuario);
        fm_.frm->edtPassword->setText(QString::fromUtf8(database::DemoData::Usuario.password));
        fm_.frm->btnConectar->click();
        if (!frmMenuPublico) {
            aviso(QStringLiteral("no se pudo entrar al sistema: ") + fm_.dlg->texts().join(QLatin1Char(' ')));
            return false;
        }
        conta_ = std::make_unique<Tconta>();
        conta = conta_.get();
        if (fm_.dbm->OrientacionCtes.trimmed().isEmpty()) fm_.dbm->OrientacionCtes = QStringLiteral("PMN");
        const QString ruta = o_.carpetaPrograma;
        TfrmAltaFacElecV33::CarpetaPrograma = [ruta] { return ruta; };
        TfrmAltaFacPagosV33::CarpetaPrograma = [ruta] { return ruta; };
        cuentaGasto_ = cuenta(QStringLiteral("601"), QStringLiteral("7"));
        cuentaCaja_ = cuenta(QStringLiteral("101"), QStringLiteral("1"));
        idCliente_ =
            int(fm_.uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
        QString porque;
        conTesoreria_ = tesoreria_.prepara(porque);
        if (!conTesoreria_) aviso(QStringLiteral("sin compras ni bancos: ") + porque);
        conCompras_ = conTesoreria_ && compras_.prepara(ruta + QStringLiteral("compras"), o_.semilla, porque);
        if (conTesoreria_ && !conCompras_) aviso(QStringLiteral("sin compras express ni caja chica: ") + porque);
        conFletes_ = fletes_.prepara(ruta, porque);
        if (!conFletes_) aviso(QStringLiteral("sin guías: ") + porque);
        return abreFactura();
    }

    void hasta(qint64 ms) { hastaMs_ = ms; }

    // After the run, what a clerk does with the documents a fault left saved
    // without a stamp: each is looked up in its consult window, whose
    // opening offers to record a stamp waiting in its file (yes) and whose
    // "Timbrar" sends the sealed document again (or, when none was kept,
    // seals it again from the stored document); a provider that stamped it
    // before answers with that stamp, so it is recorded, never given twice.
    // A "Timbrar" that is not there or says nothing is told as such.
    void repasa(qint64 desde) {
        db::Query q(fm_.conexion(), QStringLiteral("SELECT tipocomprobante, serie, numfactura FROM facturas "
                                                   "WHERE idfactura > :d AND COALESCE(uuid, '') = '' AND "
                                                   "tipofactura = 'Cliente' AND tipocomprobante IN ('ingreso', "
                                                   "'pago') AND NOT EXISTS (SELECT 1 FROM \"facturas transportes\" t "
                                                   "WHERE t.idfactura = facturas.idfactura) ORDER BY idfactura"));
        q.bind(QStringLiteral("d"), desde);
        q.open();
        QList<std::tuple<bool, QString, int>> pendientes;
        for (; !q.eof(); q.next())
            pendientes.append({q.field(QStringLiteral("tipocomprobante")).asString() == QLatin1String("pago"),
                               q.field(QStringLiteral("serie")).asString().trimmed(),
                               q.field(QStringLiteral("numfactura")).asInteger()});
        q.close();
        for (const auto &[pago, serie, numero] : pendientes) {
            const QString cual = (pago ? QStringLiteral("el complemento de pago ") : QStringLiteral("la factura ")) +
                                 serie + QString::number(numero);
            fm_.dlg->clear();
            fm_.dlg->answer(ui::Answer::Yes);  // record the stamp waiting in its file
            // The seal key's password, when nothing sealed is left to send
            // and the document is sealed again from what the save stored.
            fm_.dlg->answerInput(QStringLiteral("12345678a"));
            QString uuid;
            QPushButton *timbrar = nullptr;
            bool pulsado = false;
            try {
                if (pago) {
                    delete frmAltaFacPagosV33;
                    frmMenuPublico->ItemClick(QStringLiteral("mniConsComplPagoV40"));
                    TfrmAltaFacPagosV33 *w = frmAltaFacPagosV33;
                    if (!w) continue;
                    escribe(w->ui->edtSerie, serie);
                    escribe(w->ui->edtNumFactura, QString::number(numero));
                    enter(w->ui->edtNumFactura);
                    if (w->UUID.trimmed().isEmpty() && !w->ui->btnTimbrar->isHidden()) {
                        pulsado = true;
                        w->ui->btnTimbrar->click();
                    }
                    uuid = w->UUID;
                } else {
                    delete frmAltaFacElecV33;
                    frmMenuPublico->ItemClick(QStringLiteral("mniConsultaCFDV40"));
                    TfrmAltaFacElecV33 *w = frmAltaFacElecV33;
                    if (!w) continue;
                    w->ui->edtSerie->setText(serie);
                    w->ui->edtNumFactura->setText(QString::number(numero));
                    QTest::keyClick(w->ui->edtNumFactura, Qt::Key_Return);
                    timbrar = w->btnTimbrar;
                    if (w->UUID.trimmed().isEmpty() && timbrar && !timbrar->isHidden()) {
                        pulsado = true;
                        timbrar->click();
                    }
                    uuid = w->UUID;
                }
            } catch (const std::exception &e) {
                aviso(cual + QStringLiteral(": error de la base de datos en el repaso (") +
                      QString::fromUtf8(e.what()) + QLatin1Char(')'));
                reconecta(false);
                continue;
            }
            if (uuid.trimmed().isEmpty()) {
                // "Timbrar" missing, or pressed and silent, is a fault of its own.
                const QString dicho = fm_.dlg->texts().join(QLatin1Char(' ')).trimmed();
                aviso(cual + QStringLiteral(" sigue sin timbre: ") +
                      (!pulsado          ? QStringLiteral("la consulta no muestra Timbrar. ") + dicho
                       : dicho.isEmpty() ? QStringLiteral("Timbrar no hizo nada ni dijo nada")
                                         : dicho));
            } else {
                aviso(cual + QStringLiteral(" quedó timbrada en el repaso (") + uuid + QLatin1Char(')'));
                hecho("repaso");
            }
        }
        repasaGuias(desde);
        repasaCancelaciones(desde);
    }

    // The invoices whose cancellation the SAT accepted (its answer recorded)
    // while the books kept them in force (a fault after the answer, the
    // clerk gone), and those still claimed for a cancellation whose clerk was
    // lost before the answer: cancelled again from the consult, which
    // finishes the books (the provider answers one it cancelled before as
    // cancelled).
    void repasaCancelaciones(qint64 desde) {
        db::Query q(fm_.conexion(),
                    QStringLiteral("SELECT f.serie, f.numfactura, c.code, c.message FROM facturas f JOIN "
                                   "\"facturas cancelacion\" c ON c.idfactura = f.idfactura WHERE f.idfactura > :d "
                                   "AND f.estadofactura <> 'Cancelado' AND f.tipocomprobante = 'ingreso' UNION ALL "
                                   "SELECT f.serie, f.numfactura, '201' AS code, 'en curso' AS message FROM facturas "
                                   "f WHERE f.idfactura > :d AND f.estadofactura = 'Activo' AND f.fechacancelacion IS "
                                   "NOT NULL AND f.tipocomprobante = 'ingreso'"));
        q.bind(QStringLiteral("d"), desde);
        q.open();
        for (; !q.eof(); q.next())
            // An accepted answer recorded, or a request under way whose
            // clerk was lost (the invoice still claimed for it).
            if (q.field(QStringLiteral("message")).asString() == QLatin1String("en curso") ||
                CancelacionCFDI::Aceptada(q.field(QStringLiteral("code")).asString(),
                                          q.field(QStringLiteral("message")).asString())) {
                const std::pair<QString, int> f{q.field(QStringLiteral("serie")).asString().trimmed(),
                                                q.field(QStringLiteral("numfactura")).asInteger()};
                if (!porTerminar_.contains(f)) porTerminar_.append(f);
            }
        q.close();
        for (int i = 0; i < 5 && !porTerminar_.isEmpty(); ++i) terminaCancelaciones();
        for (const auto &[serie, numero] : porTerminar_)
            aviso(QStringLiteral("la factura ") + serie + QString::number(numero) +
                  QStringLiteral(" sigue cancelada ante el SAT y vigente en la contabilidad"));
    }

    // The waybills a fault left saved without a stamp: the waybill's
    // "Timbrar", which records a stamp waiting in its file or sends the
    // sealed document again.
    void repasaGuias(qint64 desde) {
        db::Query q(fm_.conexion(), QStringLiteral("SELECT f.idfactura, f.serie, f.numfactura FROM facturas f JOIN "
                                                   "\"facturas transportes\" t ON t.idfactura = f.idfactura WHERE "
                                                   "f.idfactura > :d AND COALESCE(f.uuid, '') = '' ORDER BY "
                                                   "f.idfactura"));
        q.bind(QStringLiteral("d"), desde);
        q.open();
        QList<std::pair<int, QString>> pendientes;
        for (; !q.eof(); q.next())
            pendientes.append({q.field(QStringLiteral("idfactura")).asInteger(),
                               q.field(QStringLiteral("serie")).asString().trimmed() +
                                   QString::number(q.field(QStringLiteral("numfactura")).asInteger())});
        q.close();
        if (!pendientes.isEmpty() && !conFletes_) {
            aviso(QStringLiteral("hay guías sin timbre y no se pudo preparar el timbrado de guías"));
            return;
        }
        for (const auto &[id, cual] : pendientes) {
            QString porque;
            const QString uuid = fletes_.timbra(id, porque);
            if (uuid.isEmpty()) {
                aviso(QStringLiteral("la guía ") + cual + QStringLiteral(" sigue sin timbre: ") + porque);
            } else {
                aviso(QStringLiteral("la guía ") + cual + QStringLiteral(" quedó timbrada en el repaso (") + uuid +
                      QLatin1Char(')'));
                hecho("repaso");
            }
        }
    }

    // The mix, until the deadline or the bound.
    void trabaja() {
        std::uniform_int_distribution<int> dado(1, 100);
        while (QDateTime::currentMSecsSinceEpoch() < hastaMs_ &&
               (!o_.maxDocumentos || documentos_ < o_.maxDocumentos)) {
            const int d = dado(azar_);
            enCurso_ = nullptr;
            try {
                if (!porTerminar_.isEmpty() && d % 10 == 0) terminaCancelaciones();
                if (d <= 26)
                    factura();
                else if (d <= 36)
                    recibo();
                else if (d <= 42)
                    poliza();
                else if (d <= 44)
                    cancelacion();
                else if (d <= 48)
                    cliente();
                else if (d <= 51)
                    consultas();
                else if (d <= 58)
                    compra([this] { return tesoreria_.facturaProveedor(azar_); });
                else if (d <= 64)
                    compra([this] { return tesoreria_.pago(azar_, true); });
                else if (d <= 68)
                    compra([this] { return tesoreria_.pago(azar_, false); });
                else if (d <= 70)
                    compra([this] { return tesoreria_.traspaso(azar_); });
                else if (d <= 75)
                    compra([this] { return tesoreria_.ficha(azar_); });
                else if (d <= 80)
                    compra([this] { return compras_.express(azar_); }, conCompras_);
                else if (d <= 85)
                    compra([this] { return compras_.facturaCFDI(azar_); }, conCompras_);
                else if (d <= 90)
                    compra([this] { return compras_.cajaChica(azar_); }, conCompras_);
                else if (d <= 93)
                    compra([this] { return tesoreria_.reembolsoCaja(azar_); });
                else
                    compra([this] { return fletes_.guia(azar_, reintentos_); }, conFletes_);
            } catch (const std::exception &e) {
                // Which document the fault met, and what became of it.
                const QString cual = enCurso_ ? enCurso_() : QString();
                aviso(
                    QStringLiteral("error de la base de datos%1 (%2); se reconecta y sigue")
                        .arg(cual.isEmpty() ? QString() : QStringLiteral(" con ") + cual, QString::fromUtf8(e.what())));
                ++fallas_;
                reconecta();
            }
        }
        // What the SAT cancelled and the books did not: finished before the
        // clerk leaves, a few tries while the fault lasts.
        for (int i = 0; i < 20 && !porTerminar_.isEmpty(); ++i) {
            if (i) QThread::msleep(500);
            if (!conectada()) reconecta(false);
            terminaCancelaciones();
        }
        for (const auto &[serie, numero] : porTerminar_)
            aviso(QStringLiteral("la factura ") + serie + QString::number(numero) +
                  QStringLiteral(" quedó cancelada ante el SAT y pendiente en la contabilidad"));
        std::printf("= reintentos %d esperas_ms %lld fallas %d\n", reintentos_, esperasMs_, fallas_);
        std::fflush(stdout);
    }

private:
    int cuenta(const QString &mayor, const QString &sub) {
        db::Query q(fm_.conexion(),
                    QStringLiteral("SELECT c.idcuentacontable FROM \"catalogo cuentas contables\" c "
                                   "JOIN \"catalogo cuentas contables\" m ON m.idcuentacontable = c.idctamayor "
                                   "WHERE c.idempresa = 1 AND c.esctamayor = 0 AND m.numcuentacontable = :m "
                                   "AND c.numcuentacontable IN (:n, :s)"));
        q.bind(QStringLiteral("m"), mayor).bind(QStringLiteral("n"), mayor + QLatin1Char('.') + sub);
        q.bind(QStringLiteral("s"), sub);
        q.open();
        return q.eof() ? 0 : q.field(QStringLiteral("idcuentacontable")).asInteger();
    }

    bool abreFactura() {
        delete frmAltaFacElecV33;
        frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
        fm_.w = frmAltaFacElecV33;
        if (!fm_.w) {
            aviso(QStringLiteral("no se abrió la factura: ") + fm_.dlg->texts().join(QLatin1Char(' ')));
            return false;
        }
        auto *u = fm_.w->ui.get();
        u->edtNumCliente->setText(QStringLiteral("2"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        fm_.w->edtNumClienteKeyPress(&enter);
        // Paid later through a payment receipt.
        u->cbxMetodoPago->setCurrentIndex(fm_.w->cbxCveMetodoPago.indexOf(QStringLiteral("PPD")));
        u->cbxFormaPago->setCurrentIndex(fm_.w->cbxCveFormaPago.indexOf(QStringLiteral("99")));
        u->cbxUsoCFDI->setCurrentIndex(fm_.w->cbxCveUsoCFDI.indexOf(QStringLiteral("G03")));
        u->cbxNomExportacion->setCurrentIndex(fm_.w->cbxCveExportacion.indexOf(QStringLiteral("01")));
        if (u->edtRFCCliente->text().size() == 12)
            u->edtRFCCliente->setText(QLatin1Char(' ') + u->edtRFCCliente->text());
        fm_.idVentas = int(fm_.uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
                                                  "WHERE idantecesor = %1 AND esexenta = 0 AND estasacero = 0")
                                       .arg(fm_.w->IDCuentaVentas)));
        fm_.idIVA = func->IDSubCuentaPorNomFijo(fm_.w->IDCuentaIVAPorCobrar, QStringLiteral("16"));
        fm_.idProducto = int(fm_.uno(QStringLiteral("SELECT MIN(idproducto) FROM productos")));
        fm_.numero = u->edtNumFactura->text().toInt() - 1;
        return true;
    }

    // A saved document whose stamp failed is stamped (or, once given,
    // recorded) by pressing "Guardar" again, as the window says; a few times.
    // Stamped and recorded: a stamp given but not recorded is still pending.
    template <class Ventana>
    static bool timbrada(Ventana *w) {
        return !w->UUID.trimmed().isEmpty() && !w->TimbrePendiente.hay();
    }
    template <class Ventana>
    bool timbraDeNuevo(Ventana *w, const QString &que, const std::function<void()> &guarda) {
        for (int i = 0; i < 4 && !timbrada(w); ++i) {
            ++reintentos_;
            QThread::msleep(250 << i);
            // The stamp waits for the database: back first when it went away.
            if (!conectada()) reconecta(false);
            fm_.dlg->clear();
            fm_.dlg->answer(ui::Answer::No);                    // no mail
            fm_.dlg->answerInput(QStringLiteral("12345678a"));  // the seal key's password
            guarda();
        }
        if (!timbrada(w)) {
            aviso(que + QStringLiteral(" quedó guardado sin timbrar: ") + fm_.dlg->texts().join(QLatin1Char(' ')));
            return false;
        }
        aviso(que + QStringLiteral(" se timbró al guardar de nuevo"));
        return true;
    }

    void factura() {
        enCurso_ = [this] { return documentoDeVentana(fm_.w, true); };
        if (!fm_.w && !abreFactura()) return;
        std::uniform_int_distribution<int> lineas(1, 30);
        fm_.dlg->clear();
        fm_.captura(lineas(azar_));
        fm_.numero = fm_.w->ui->edtNumFactura->text().toInt() - 1;
        fm_.siguiente();
        // Now and then the disk is full at one step of the stamping road of
        // this invoice (every file write refused, and the database's write
        // of that step): between the seal and the stamp, between the stamp
        // and its record, at the stamp's data row.
        const int dirigida = ++facturas_ % 13 == 7 ? 1 + (facturas_ / 13) % 3 : 0;
        if (dirigida) {
            static const TimbradoCFDI::PasoRegistro pasos[] = {TimbradoCFDI::PasoRegistro::Sellado,
                                                               TimbradoCFDI::PasoRegistro::XML,
                                                               TimbradoCFDI::PasoRegistro::Timbre};
            static const char *const nombres[] = {"entre el sello y el timbre", "entre el timbre y su registro",
                                                  "en los datos del timbre"};
            const TimbradoCFDI::PasoRegistro paso = pasos[dirigida - 1];
            TimbradoCFDI::FallaEscritura = [](const QString &) { return true; };
            TimbradoCFDI::FallaRegistro = [paso](TimbradoCFDI::PasoRegistro p) { return p == paso; };
            std::printf("! disco lleno %s\n", nombres[dirigida - 1]);
            std::fflush(stdout);
        }
        const bool ok = fm_.w->GuardarFactura();
        TimbradoCFDI::FallaEscritura = nullptr;
        TimbradoCFDI::FallaRegistro = nullptr;
        // Committed but neither stamped nor left waiting for its stamp (its
        // sealed copy refused, say): the window takes it back out, as its
        // "Guardar" does; one the database will not delete stays saved.
        if (!ok && fm_.w->IDFactura > 0 && !fm_.w->FallaTimbrado && !fm_.w->TimbrePendiente.hay() &&
            !fm_.w->DatosTimbrePendientes && fm_.w->UUID.trimmed().isEmpty())
            fm_.w->EliminarFacturaIncompleta();
        if (fm_.w->IDFactura <= 0) {
            ++fallas_;
            aviso(QStringLiteral("la factura no se guardó: ") + fm_.w->MensajeValidacion);
            compruebaConexion();
            return;
        }
        hecho("factura");
        ++documentos_;
        fm_.w->ui->edtNumFactura->setText(QString::number(fm_.w->NumFactura + 1));
        if (ok && timbrada(fm_.w)) {
            abiertas_.append({fm_.w->SerieFolio.trimmed(), fm_.w->Total});
            return;
        }
        const Abierta a{fm_.w->SerieFolio.trimmed(), fm_.w->Total};
        aviso(QStringLiteral("la factura %1 no se timbró: %2").arg(a.serieFolio, fm_.w->MensajeValidacion));
        TfrmAltaFacElecV33 *w = fm_.w;
        if (timbraDeNuevo(w, QStringLiteral("la factura ") + a.serieFolio, [w] { w->btnGuardarClick(); }))
            abiertas_.append(a);
        else
            ++fallas_;
        // The window was cleared (or holds the unstamped invoice): opened afresh.
        abreFactura();
    }

    static void escribe(QLineEdit *e, const QString &t) { test::escribeComoUsuario(e, t); }
    static void enter(QWidget *w) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
    }
    static void elige(QComboBox *c, const ui::Lista &oculta, const QString &valor) {
        const int i = oculta.indexOf(valor);
        if (i < 0) return;
        c->setCurrentIndex(i);
        emit c->activated(i);
    }

    // One payment of the whole of one of this clerk's open invoices.
    void recibo() {
        if (abiertas_.isEmpty()) return factura();
        enCurso_ = [] { return QStringLiteral("el complemento de pago por abrir"); };
        const Abierta a = abiertas_.takeFirst();
        delete frmAltaFacPagosV33;
        fm_.dlg->clear();
        frmMenuPublico->ItemClick(QStringLiteral("mniComplPagoV40"));
        TfrmAltaFacPagosV33 *w = frmAltaFacPagosV33;
        if (!w) {
            aviso(QStringLiteral("no se abrió el complemento de pago: ") + fm_.dlg->texts().join(QLatin1Char(' ')));
            return;
        }
        enCurso_ = [a] {
            const QString r = documentoDeVentana(frmAltaFacPagosV33, false);
            return r.isEmpty() ? QStringLiteral("el complemento de pago de la factura ") + a.serieFolio +
                                     QStringLiteral(" (no se guardó)")
                               : r;
        };
        auto *u = w->ui.get();
        escribe(u->edtFechaPago, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        escribe(u->edtMonto, a.total.toString());
        enter(u->edtMonto);
        elige(u->cbxMoneda, w->cbxCveMoneda, QStringLiteral("MXN"));
        u->edtTipoCambio->setText(QStringLiteral("1"));
        elige(u->cbxFormaPago, w->cbxCveFormaPago, QStringLiteral("03"));
        if (u->cbxCtaBancoBen->count() > 1 && w->cbxNomBancoID.item(0).toInt() <= 0)
            u->cbxCtaBancoBen->setCurrentIndex(1);
        escribe(u->edtFactura1, a.serieFolio);
        enter(u->edtFactura2);
        fm_.dlg->clear();
        fm_.dlg->answer(ui::Answer::No);                    // no mail
        fm_.dlg->answerInput(QStringLiteral("12345678a"));  // the seal key's password
        QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
        const QStringList t = fm_.dlg->texts();
        if (w->IDFactura <= 0 && !t.contains(QStringLiteral("El complemento de pago se guardó correctamente"))) {
            ++fallas_;
            aviso(QStringLiteral("el complemento de pago de %1 no se guardó: %2")
                      .arg(a.serieFolio, t.join(QLatin1Char(' '))));
            compruebaConexion();
            return;
        }
        hecho("recibo");
        ++documentos_;
        if (!timbrada(w)) {
            aviso(QStringLiteral("el complemento de pago %1 no se timbró: %2")
                      .arg(w->SerieFolio, t.join(QLatin1Char(' '))));
            if (!timbraDeNuevo(w, QStringLiteral("el complemento de pago ") + w->SerieFolio,
                               [u] { QTest::mouseClick(u->btnGuardar, Qt::LeftButton); }))
                ++fallas_;
        }
    }

    // What the clerk says of the invoice or receipt a window holds when a
    // fault stops the work: its folio and whether it is saved with or
    // without its stamp (empty when the window holds none saved).
    template <class Ventana>
    static QString documentoDeVentana(Ventana *w, bool factura) {
        if (!w || w->IDFactura <= 0) return factura ? QStringLiteral("una factura sin guardar") : QString();
        const QString cual = (factura ? QStringLiteral("la factura ") : QStringLiteral("el complemento de pago ")) +
                             w->SerieFolio.trimmed();
        if (timbrada(w)) return cual + (factura ? QStringLiteral(" (timbrada)") : QStringLiteral(" (timbrado)"));
        return cual + (factura ? QStringLiteral(", que quedó guardada sin timbrar: use Timbrar en la consulta")
                               : QStringLiteral(", que quedó guardado sin timbrar: use Timbrar en la consulta"));
    }

    // A stamped invoice of the run cancelled from its consult window, as a
    // person does (reason 02): one of the last ones any clerk stamped, so
    // its owner may be paying it at the same moment.  One with a stamped
    // receipt is refused before the SAT is asked; one the SAT cancelled
    // whose book step failed is finished by pressing again.
    void cancelacion() {
        enCurso_ = [] { return QStringLiteral("la cancelación de una factura"); };
        db::Query q(fm_.conexion(),
                    QStringLiteral("SELECT f.serie, f.numfactura FROM facturas f WHERE f.idempresa = 1 AND "
                                   "f.tipofactura = 'Cliente' AND f.tipocomprobante = 'ingreso' AND "
                                   "f.estadofactura = 'Activo' AND COALESCE(f.uuid, '') <> '' AND NOT EXISTS "
                                   "(SELECT 1 FROM \"facturas transportes\" t WHERE t.idfactura = f.idfactura) "
                                   "ORDER BY f.idfactura DESC LIMIT 12"));
        q.open();
        QList<std::pair<QString, int>> candidatas;
        for (; !q.eof(); q.next())
            candidatas.append({q.field(QStringLiteral("serie")).asString().trimmed(),
                               q.field(QStringLiteral("numfactura")).asInteger()});
        q.close();
        if (candidatas.isEmpty()) return factura();
        const auto [serie, numero] =
            candidatas[std::uniform_int_distribution<int>(0, int(candidatas.size()) - 1)(azar_)];
        const QString cual = QStringLiteral("la factura ") + serie + QString::number(numero);
        enCurso_ = [cual] { return QStringLiteral("la cancelación de ") + cual; };
        QString dicho;
        if (cancelaFactura(serie, numero, dicho)) {
            hecho("cancelacion");
            ++documentos_;
            for (int i = 0; i < abiertas_.size(); ++i)
                if (abiertas_[i].serieFolio == serie + QString::number(numero)) abiertas_.removeAt(i--);
        } else {
            aviso(cual + QStringLiteral(" no se canceló: ") + dicho);
            // Cancelled at the SAT, pending in the books, or asked with its
            // answer lost (the invoice stays claimed): finished later.
            if (dicho.contains(QLatin1String("pendiente de cancelar en la contabilidad")) ||
                dicho.contains(QLatin1String("0000 ")))
                porTerminar_.append({serie, numero});
        }
    }

    // The invoice looked up in its consult window and cancelled there
    // (reason 02), pressing again while a fault of the provider or of the
    // book step may let it through; true when the books hold it cancelled.
    bool cancelaFactura(const QString &serie, int numero, QString &dicho) {
        // The consult is the invoice window too: the clerk's capture goes.
        delete frmAltaFacElecV33;
        fm_.w = nullptr;
        fm_.dlg->clear();
        frmMenuPublico->ItemClick(QStringLiteral("mniConsultaCFDV40"));
        TfrmAltaFacElecV33 *w = frmAltaFacElecV33;
        if (!w) return false;
        const auto busca = [&] {
            w->ui->edtSerie->setText(serie);
            w->ui->edtNumFactura->setText(QString::number(numero));
            QTest::keyClick(w->ui->edtNumFactura, Qt::Key_Return);
            w->ui->cbxMotivoCancel->setCurrentIndex(w->cbxCveMotivoCancel.indexOf(QStringLiteral("02")));
        };
        busca();
        const int id = w->IDFactura;
        if (id <= 0 || !w->ui->btnCancelarFactura->isVisibleTo(w)) {
            dicho = QStringLiteral("no se pudo consultar para cancelarla: ") + fm_.dlg->texts().join(QLatin1Char(' '));
            delete frmAltaFacElecV33;
            return false;
        }
        const auto estado = [this, id] {
            db::Query e(fm_.conexion(), QStringLiteral("SELECT estadofactura FROM facturas WHERE idfactura = :f"));
            e.bind(QStringLiteral("f"), id);
            e.open();
            return e.field(QStringLiteral("estadofactura")).asString().trimmed();
        };
        for (int i = 0; i < 3 && estado() != QLatin1String("Cancelado"); ++i) {
            if (i) {
                ++reintentos_;
                QThread::msleep(250 << i);
            }
            fm_.dlg->clear();
            fm_.dlg->answer(ui::Answer::Yes);  // "Se cancelará la factura seleccionada ¿Desea continuar?"
            w->ui->btnCancelarFactura->click();
            dicho = fm_.dlg->texts().join(QLatin1Char(' ')).simplified();
            // Refused by the books or by the SAT's rules: pressing again
            // changes nothing; a fault of the provider or the book step may.
            if (dicho.contains(QLatin1String("cancele primero")) || dicho.contains(QLatin1String("No cancelable")))
                break;
            // A cleared window no longer holds the invoice: looked up again.
            if (w->IDFactura != id) busca();
            if (w->IDFactura != id) break;
        }
        delete frmAltaFacElecV33;
        return estado() == QLatin1String("Cancelado");
    }

    // The cancellations the SAT took and the books did not yet: pressed
    // again until the books hold them too.
    void terminaCancelaciones() {
        for (int i = 0; i < porTerminar_.size(); ++i) {
            const auto [serie, numero] = porTerminar_[i];
            QString dicho;
            try {
                if (!cancelaFactura(serie, numero, dicho)) continue;
            } catch (const std::exception &e) {
                aviso(QStringLiteral("error de la base de datos al terminar la cancelación de la factura ") + serie +
                      QString::number(numero) + QStringLiteral(" (") + QString::fromUtf8(e.what()) +
                      QStringLiteral("); se reconecta"));
                reconecta(false);
                continue;
            }
            aviso(QStringLiteral("la cancelación de la factura ") + serie + QString::number(numero) +
                  QStringLiteral(" quedó terminada en la contabilidad"));
            porTerminar_.removeAt(i--);
        }
    }

    // A document of the purchases and treasury desk; a payment with nothing
    // pending to pay becomes a supplier invoice.
    void compra(const std::function<Tesoreria::Hecho()> &haz, bool preparado = true) {
        if (!conTesoreria_ || !preparado) return factura();
        enCurso_ = [] { return QStringLiteral("el documento de compras, bancos o fletes en captura"); };
        fm_.dlg->clear();
        const Tesoreria::Hecho h = haz();
        if (h.clase) {
            hecho(h.clase);
            ++documentos_;
            // Saved, with something left to do (a waybill left unstamped).
            if (!h.aviso.isEmpty()) {
                ++fallas_;
                aviso(h.aviso);
                compruebaConexion();
            }
        } else if (h.aviso.isEmpty()) {
            compra([this] { return tesoreria_.facturaProveedor(azar_); });
        } else {
            ++fallas_;
            aviso(h.aviso);
            compruebaConexion();
        }
    }

    // A diary entry of two free lines.
    void poliza() {
        enCurso_ = [] { return QStringLiteral("la póliza de diario en captura"); };
        std::uniform_int_distribution<int> pesos(1, 50000);
        const int importe = pesos(azar_);
        fm_.dlg->clear();
        auto *w = new TfrmAltaPolizaDiario();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        for (const auto &[idCuenta, cargo] : {std::pair{cuentaGasto_, true}, std::pair{cuentaCaja_, false}}) {
            TfrmAltaPolizaDiario::Documento d;
            d.referencia = QStringLiteral("C%1").arg(numeroCliente);
            d.tipoGasto = func->NomCuentaPorID(idCuenta);
            d.descripcion = QStringLiteral("Reclasificación");
            d.aplicado = Currency(importe);
            d.tipoMovimiento = cargo ? QStringLiteral("Cargo") : QStringLiteral("Abono");
            d.idCuentaContable = idCuenta;
            d.tipoPersona = QStringLiteral("Ninguna");
            d.esCapturaLib = true;
            w->Doc = d;
            w->Tipo = TfrmAltaPolizaDiario::TipoDocumento::CapturaLibre;
            w->AgregarDocumento();
            w->AgregarMovimiento(func->NumCuentaPorID(idCuenta), d.referencia, idCuenta,
                                 cargo ? Currency(importe) : Currency(), cargo ? Currency() : Currency(importe), Rate(),
                                 d.descripcion);
        }
        fm_.dlg->answerChoice(1);  // "Continuar"
        w->ui->btnGuardar->click();
        const int id = w->IDPoliza;
        const QString textos = fm_.dlg->texts().join(QLatin1Char(' '));
        delete w;
        if (id <= 0) {
            ++fallas_;
            aviso(QStringLiteral("la póliza no se guardó: ") + textos);
            compruebaConexion();
            return;
        }
        hecho("poliza");
        ++documentos_;
    }

    void cliente() {
        enCurso_ = [] { return QStringLiteral("el alta de cliente en captura"); };
        fm_.dlg->clear();
        auto *w = new TfrmAltaClientes();
        w->show();
        auto *u = w->ui.get();
        const auto elige = [](QComboBox *c, int i) {
            c->setCurrentIndex(i);
            emit c->activated(i);
        };
        const auto escribe = [](QLineEdit *e, const QString &t) {
            e->setFocus();
            e->clear();
            QTest::keyClicks(e, t);
        };
        elige(u->cbxTipoPersona, 1);
        const int n = ++altas_;
        // Name and RFC of their own even for a clerk started again (its seed differs).
        escribe(u->edtRazonSocial,
                QStringLiteral("CLIENTE %1-%2 DEL CAPTURISTA %3").arg(o_.semilla).arg(n).arg(numeroCliente));
        // A legal entity's RFC: three letters, a date, three characters.
        const QString fecha =
            QDate(1950, 1, 1).addDays(int((qint64(o_.semilla) * 613 + n) % 20000)).toString(QStringLiteral("yyMMdd"));
        escribe(u->edtRFCMoral, QStringLiteral("OF%1-%2-AB1").arg(QChar(u'A' + numeroCliente % 26), fecha));
        escribe(u->edtCalle, QStringLiteral("AV. CONSTITUCION"));
        escribe(u->edtNumExterior, QStringLiteral("100"));
        escribe(u->edtCodigoPostal, QStringLiteral("64000"));
        elige(u->cbxFormaPago, 1);
        elige(u->cbxUsoCFDI, 1);
        elige(u->cbxRegimenCte, 1);
        QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
        const QStringList t = fm_.dlg->texts();
        delete w;
        if (!t.contains(QStringLiteral("Se guardó exitosamente el cliente"))) {
            ++fallas_;
            aviso(QStringLiteral("el cliente no se guardó: ") + t.join(QLatin1Char(' ')));
            compruebaConexion();
            return;
        }
        hecho("cliente");
        ++documentos_;
    }

    // The month's trial balance and the statement of customer 2.
    void consultas() {
        enCurso_ = [] { return QStringLiteral("la consulta de la balanza o del estado de cuenta"); };
        const QDate hoy = QDate::currentDate();
        conta->BalanzaComp.close();
        conta->BalanzaComp.bind(QStringLiteral("pFecha"), QDate(hoy.year(), hoy.month(), 1));
        conta->BalanzaComp.bind(QStringLiteral("pEjercicio"), hoy.year());
        conta->BalanzaComp.bind(QStringLiteral("pMes"), hoy.month());
        conta->BalanzaComp.bind(QStringLiteral("pFechaFin"), hoy);
        conta->BalanzaComp.open();
        Currency cargos, abonos;
        for (; !conta->BalanzaComp.eof(); conta->BalanzaComp.next()) {
            cargos += conta->BalanzaComp.field(QStringLiteral("cargoact")).asCurrency();
            abonos += conta->BalanzaComp.field(QStringLiteral("abonoact")).asCurrency();
        }
        conta->BalanzaComp.close();
        hecho("balanza");
        fm_.dlg->clear();
        TfrmRepEdoCtaCtesDet w;
        w.NumReporte = 3;
        w.show();
        w.ui->rbIndividual->setChecked(true);
        w.IDClienteSel = idCliente_;
        w.ui->edtFecha->setText(hoy.toString(QStringLiteral("dd/MM/yyyy")));
        w.btnEjecutarClick();
        hecho("estado");
    }

    // After a save that did not go through: when the connection is gone the
    // clerk waits for the server and reconnects.
    bool conectada() {
        try {
            db::Query q(fm_.conexion(), QStringLiteral("SELECT 1 AS uno"));
            q.open();
            return true;
        } catch (const std::exception &e) {
            aviso(QStringLiteral("se perdió la conexión (%1); se reconecta").arg(QString::fromUtf8(e.what())));
            return false;
        }
    }
    void compruebaConexion() {
        if (!conectada()) reconecta();
    }

    // Waits for the server and connects again; the invoice window is opened
    // afresh unless the caller still works in it.
    void reconecta(bool abreDeNuevo = true) {
        const qint64 t0 = QDateTime::currentMSecsSinceEpoch();
        for (;;) {
            ++reintentos_;
            try {
                db::Connection &c = fm_.conexion();
                if (c.connected()) c.disconnect();
                c.connect();
                // The firm's server alone is not enough: the windows read
                // the central objects too, which for a firm on a server of
                // its own come from the central server.
                db::Query q(c, QStringLiteral("SELECT COUNT(*) AS uno FROM conta_general.versiones"));
                q.open();
                break;
            } catch (const std::exception &) {
                if (QDateTime::currentMSecsSinceEpoch() > hastaMs_ + 30000) break;
                QThread::msleep(250);
            }
        }
        esperasMs_ += QDateTime::currentMSecsSinceEpoch() - t0;
        if (!abreDeNuevo) return;
        // The windows hold queries of the old connection: opened again.
        delete frmAltaFacElecV33;
        fm_.w = nullptr;
        try {
            if (abreFactura()) aviso(QStringLiteral("reconectado; sigue trabajando"));
        } catch (const std::exception &e) {
            // Lost again meanwhile: the next invoice opens it.
            delete frmAltaFacElecV33;
            fm_.w = nullptr;
            aviso(QStringLiteral("no se abrió la factura (%1)").arg(QString::fromUtf8(e.what())));
        }
    }

    OpcionesCliente o_;
    std::mt19937 azar_;
    QList<std::pair<QString, int>> porTerminar_;  // cancelled at the SAT, pending in the books
    // Names the document of the work under way for a fault met in it.
    std::function<QString()> enCurso_;
    bench::FirmaFactura fm_;
    std::unique_ptr<Tconta> conta_;
    std::unique_ptr<ui::ScopedModalDriver> modales_;
    QList<Abierta> abiertas_;
    Tesoreria tesoreria_;
    Compras compras_;
    Fletes fletes_;
    bool conTesoreria_ = false, conCompras_ = false, conFletes_ = false;
    int cuentaGasto_ = 0, cuentaCaja_ = 0, idCliente_ = 0;
    int documentos_ = 0, reintentos_ = 0, fallas_ = 0, altas_ = 0, facturas_ = 0;
    qint64 esperasMs_ = 0, hastaMs_ = 0;
};

}  // namespace

int correCliente(const OpcionesCliente &o) {
    numeroCliente = o.indice;
    // A clerk that crashes says where.
    for (const int senal : {SIGSEGV, SIGABRT})
        std::signal(senal, [](int s) {
            void *marcos[40];
            const int n = backtrace(marcos, 40);
            const char aviso[] = "Cliente: el proceso se cayó; su pila:\n";
            [[maybe_unused]] const auto w = write(2, aviso, sizeof aviso - 1);
            backtrace_symbols_fd(marcos, n, 2);
            std::_Exit(128 + s);
        });
    procedures::registerAll();
    // Only what the clerk has to say reaches the log.
    qInstallMessageHandler([](QtMsgType t, const QMessageLogContext &, const QString &m) {
        if (t == QtFatalMsg || t == QtCriticalMsg)
            std::fprintf(stderr, "Cliente %d (Qt): %s\n", numeroCliente, qPrintable(m));
    });
    Escritorio e(o);
    try {
        if (!e.entra()) return 2;
    } catch (const std::exception &x) {
        aviso(QStringLiteral("no se pudo entrar: ") + QString::fromUtf8(x.what()));
        return 2;
    }
    // Logged in: the office starts once every clerk is at the desk, and says
    // until when it works.
    if (o.repasoDesde > 0) {
        e.repasa(o.repasoDesde);
        std::fflush(stdout);
        std::_Exit(0);
    }
    std::printf("listo\n");
    std::fflush(stdout);
    char linea[64] = {};
    if (!std::fgets(linea, sizeof linea, stdin)) return 3;
    const QByteArray hasta = QByteArray(linea).trimmed();
    if (!hasta.startsWith("ya ")) return 3;
    e.hasta(hasta.mid(3).toLongLong());
    e.trabaja();
    // The windows and the login state go with the process.
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace oficina
