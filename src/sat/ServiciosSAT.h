#pragma once

// What the SAT-service windows share: the provider settings of the company,
// the calls to the provider that never let a failure escape, and the small
// text conversions of their grids.

#include "platform/money/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;
class QWidget;

namespace qv::servicios {

// The only provider these windows send requests to.
inline const QString kFacturacionModerna = QStringLiteral("Facturación Moderna");

// The stamping settings of the company for invoices ("Factura CFD"): the
// first active row of the company's folio settings, and the company's RFC.
struct DatosPAC {
    int idEmpresaFolio = 0;
    QString nomPAC;  // "FEL" when blank
    QString userId;
    QString userPass;
    QString url;
    QString rfcEmpresa;
};
DatosPAC cargaDatosPAC(int idEmpresa);

// The provider's calls for one document.  A failure of the client itself (an
// answer it cannot read, an address it refuses) comes back as the answer's
// message or state, so that one document's failure never stops a batch.
QStringList cancelaEnPAC(const QString &uuid, const QStringList &configuracion);
QStringList consultaEstatusEnPAC(const QString &uuid, const QStringList &configuracion);
QStringList peticionesPendientesEnPAC(const QStringList &configuracion);

// "###,###,##0.00".
QString formatoImporte(qv::Currency monto);

// The whole number typed in an edit: blank gives 0; anything else that is not
// a whole number shows the conversion message, puts the focus on the edit and
// gives false.
bool enteroDeEdit(QLineEdit *edit, int &valor);

// Runs the handler whenever the widget loses the focus (the fields that
// react on leaving them).
void alSalir(QWidget *widget, std::function<void()> handler);

// The Base64 body of a PEM text: marker lines and line breaks removed.
QString cuerpoPem(const QByteArray &pem);

}  // namespace qv::servicios
