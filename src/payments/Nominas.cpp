#include "payments/Nominas.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"

using qv::Currency;

namespace qv::payments {

const ClaseNomina &ClaseNomina::Semanal() {
    static const ClaseNomina c{
        QStringLiteral("Nóminas Semanales"),
        QStringLiteral("Sueldos semanales"),
        QStringLiteral("No está la subcuenta de Sueldos semanales (Incentivos por pagar)"),
        QStringLiteral("El importe a pagar a la nómina no debe ser mayor al saldo: "),
        QStringLiteral("No está seleccionada la cuenta de Sueldos semanales"),
        QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de Sueldos semanales"),
        false};
    return c;
}

const ClaseNomina &ClaseNomina::Quincenal() {
    static const ClaseNomina c{
        QStringLiteral("Nóminas Quincenales"),
        QStringLiteral("Sueldos quincenales"),
        QStringLiteral("No está la subcuenta de Sueldos quincenales (Incentivos por pagar)"),
        QStringLiteral("El importe a pagar de la nómina, no debe ser mayor al saldo: "),
        QStringLiteral("No está seleccionada la cuenta de Sueldos quincenales"),
        QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de Sueldos quincenales"),
        true};
    return c;
}

QString RevisaNominas(const ClaseNomina &clase, const QVector<FilaNomina> &filas, int idSubCuenta) {
    if (idSubCuenta <= 0) return clase.sinSubcuenta;
    for (const FilaNomina &f : filas) {
        if (f.importe <= Currency()) continue;
        if (f.idNomina < 1) return QStringLiteral("No se encontró el periodo de nómina: ") + f.periodo;
        if (f.saldo < f.importe) return clase.mayorAlSaldo + f.periodo;
    }
    return {};
}

void ContabilizarNominas(Pago &p, const ClaseNomina &clase, const QVector<FilaNomina> &filas, int idSubCuenta) {
    p.TipoOperacion = clase.tipoOperacion;
    p.IDTipoOperacion = Pago::IDTipoOperacionDe(p.TipoOperacion);
    if (p.IDCheque <= 0) {
        p.HayError = true;
        return;
    }
    for (const FilaNomina &f : filas) {
        if (f.idNomina <= 0)
            return p.Agrega(QStringLiteral("No se encontró el periodo de nómina: ") + f.periodo +
                            (clase.puntoTrasPeriodo ? QStringLiteral(". ") : QString()));
        if (f.importe <= Currency()) continue;
        const QString descripcion = QStringLiteral("Pago: ") + f.periodo;
        func->MensajeError.clear();
        const int registro = p.Escribe() ? func->AltaNominaRegistro(f.idNomina, QStringLiteral("Pagado"), p.FechaCheque,
                                                                    QStringLiteral("Abono"), QStringLiteral("Cheque"),
                                                                    f.importe, Currency(), f.importe, Currency(),
                                                                    p.IDCheque, 0, 0, dbmAdministrativo->NomUsuario)
                                         : -1;
        if (registro <= 0) return p.Agrega(func->MensajeError);
        Tfunc::ChequeDetalle d;
        d.idCheque = p.IDCheque;
        d.idNomina = f.idNomina;
        d.idNominaReg = registro;
        d.idCuentaContable = idSubCuenta;
        d.cantidadPagada = f.importe;
        d.idTipoOperacion = p.IDTipoOperacion;
        d.referencia = descripcion;
        func->MensajeError.clear();
        if (!p.Escribe() || func->AltaChequesDetalles(d) <= 0) return p.Agrega(func->MensajeError);
        ContabilizarCargosOperacion(p, [&] {
            if (p.IDBancoCuenta <= 0 || idSubCuenta <= 0) {
                func->MensajeError.clear();
                p.Falla(p.IDBancoCuenta <= 0 ? QStringLiteral("No está seleccionada una cuenta de banco")
                                             : clase.sinCuenta);
                return false;
            }
            const int idRFC = p.IDRFC;
            p.IDRFC = 0;
            const int r = p.Asienta(QStringLiteral("Cargo"), idSubCuenta, f.importe, f.idNomina, QStringLiteral("Nom"),
                                    descripcion, Currency(), false);
            p.IDRFC = idRFC;
            if (r > 0) return true;
            p.Falla(clase.noGuardado);
            return false;
        });
        if (p.HayError) return;
    }
}

}  // namespace qv::payments
