#pragma once

#include "platform/db/Numbering.h"
#include "platform/money/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace qv::db {
class Connection;
class Transaction;
}  // namespace qv::db

// Loans between the current company and a linked one, whose books live in
// another database reached through TdbmAdministrativo::cnnEmpresaLigada: a
// withdrawal (the current company lends: a transfer out of its bank and a
// sundry debtor here, a deposit voucher and a sundry creditor there), a
// repayment (the linked company pays back: a deposit voucher and the
// debtor's payment here, a transfer and the creditor's payment there), their
// consultation and their deletion.  Widget-free: the window reads its fields
// into these structs and shows what comes back.
//
// Where both companies' books live in one database, a save or a deletion is
// one unit of work.  In two databases the current company's books commit
// first, the record that ties the operation marked pending, then the linked
// company's; a failing last commit takes the current company's half back,
// and what cannot be taken back stays recorded as pending, named to the
// user and finished by TerminaPendiente (the window runs it when it opens):
// never half an operation that nobody knows of.
class GuardadoPresEntreEmp {
public:
    // A row of "empresas ligadas" (the password deciphered).
    struct EmpresaLigada {
        int id = 0;
        QString clave, nombre, servidor, baseDatos, usuario, password;
    };
    // An active bank account marked for the bank lists, as the lists show it.
    struct CuentaBanco {
        int id = 0, idFluctuacion = 0, idMoneda = 0, idBanco = 0;
        QString texto, nomBanco, cuentaBancaria, nomCuenta, tipoMoneda, simbolo;
    };
    // An open sundry-creditor document of the linked company (a loan taken).
    struct PrestamoAbierto {
        int idAcreedorDiverso = 0, idCuentaContable = 0, numDocumento = 0, idFicha = 0, idBancoCuenta = 0;
        QDate fecha;
        qv::Currency totalPagar, saldo;
        QString nomBanco;
    };

    struct Retiro {
        EmpresaLigada ligada;
        CuentaBanco origen, destino;
        QDate fecha;
        int numTransferencia = 0, transferenciaPropuesta = 0, polizaPropuesta = 0;
        qv::Currency importe;
    };
    struct Deposito {
        EmpresaLigada ligada;
        CuentaBanco destino;
        // The loan taken: the linked company it was read from, its creditor
        // document and subaccount, the account it was deposited into, and the
        // current company's debtor document and subaccount.
        int idEmpresaPrestamo = 0, idAcreedorDiverso = 0, idSubCtaAcreedor = 0, idBancoPagoLigada = 0,
            idDeudorDiverso = 0, idSubCtaDeudor = 0;
        QString nomBancoPagoLigada;
        qv::Currency saldo;
        QDate fecha;
        int numDeposito = 0, polizaPropuesta = 0;
        qv::Currency importe;
    };
    // A stored withdrawal or repayment, as consultation shows it.
    struct Registro {
        int idPresEntreEmp = 0, idEmpresaLigada = 0, numPoliza = 0, idCheque = 0, idFicha = 0, idBanco = 0,
            numCheque = 0, idFichaLigada = 0, idChequeLigada = 0;
        QString tipoMov;
        QDate fecha;
        qv::Currency importe;
    };

    // The linked companies in number order.
    static QVector<EmpresaLigada> Empresas();
    // The company's books are in the business connection's own database.
    static bool MismaBase(const EmpresaLigada &e);
    // The connection the linked company's books are reached on.
    static qv::db::Connection &Ligada();
    // Closes the linked company's books.
    static void Desconecta();
    // Re-points the linked connection at the company (a wait shown while the
    // server is reached); false with the connection's error in Mensaje.
    bool Conecta(const EmpresaLigada &e);
    // The accounts of the current company and branch on that connection.
    static QVector<CuentaBanco> Cuentas(qv::db::Connection &c);
    // Open loans of the current company and branch in the linked company.
    static QVector<PrestamoAbierto> PrestamosAbiertos();
    // Takes a loan: the creditor document read again in the linked company
    // and the withdrawal that gave it, whose debtor document is the current
    // company's; false when the document is not there.
    static bool TomaPrestamo(int idAcreedorDiverso, int idEmpresaLigada, Deposito &d);
    // The deposit a voucher of the account's month joins: the month's last,
    // or 1 for the first.
    static int NumeroDeposito(qv::db::Connection &c, int idBancoCuenta, int ejercicio, int mes);
    // The next transfer of the account's month, as shown before the save.
    static int TransferenciaPropuesta(int idBancoCuenta, const QDate &fecha);
    static int PolizaPropuesta();

    // The checks before anything is written: the first failure's text, with
    // the field it belongs to in Campo; empty when the save may go on.
    enum class Campo { Ninguno, Empresa, Banco, BancoLigada, Fecha, Importe, Prestamo, NumDeposito };
    QString ValidaRetiro(const Retiro &r);
    QString ValidaDeposito(const Deposito &d);
    Campo CampoError = Campo::Ninguno;

    // The saves: true when both books hold the operation; false with Mensaje
    // when neither does.  Avisos: numbers that changed since shown.
    bool GuardaRetiro(const Retiro &r);
    bool GuardaDeposito(const Deposito &d);

    // Consultation: the policy numbers of a month, and one record.
    static QVector<int> Polizas(int ejercicio, int mes, const QString &tipoMov);
    static bool Consulta(int ejercicio, int mes, const QString &tipoMov, int numPoliza, Registro &r);
    // The bank account of the linked company's deposit voucher (0 when none).
    static int BancoFichaLigada(int idFicha);
    // Deletes a record from both books (the linked connection pointing at its
    // company); false with Mensaje and nothing deleted.
    bool Elimina(const Registro &r);

    // An operation whose linked half was not confirmed ("Alta") or whose
    // linked half is still to be deleted ("Baja").
    struct Pendiente {
        int idPresEntreEmp = 0, idEmpresaLigada = 0, numPoliza = 0, idCheque = 0, idFicha = 0, idFichaLigada = 0,
            idChequeLigada = 0;
        QString tipoMov, pendiente;
        QDate fecha;
        QString texto() const;
    };
    static QVector<Pendiente> Pendientes();
    // Finishes one: a save the linked company holds is confirmed, one it
    // does not hold is taken out of the current company's books; a deletion
    // takes the linked half out, then the record.  False with Mensaje.
    bool TerminaPendiente(const Pendiente &p);

    QString Mensaje;
    QStringList Avisos;
    int IDCheque = 0, IDFicha = 0, IDDeposito = 0, IDDeudorDiverso = 0, IDAcreedorDiverso = 0, IDPresEntreEmp = 0,
        NumPoliza = 0;

    // Called just before the last commit of a save or a deletion, with its
    // connection (tests make that commit fail).
    static std::function<void(qv::db::Connection &)> AntesDelUltimoCommit;

private:
    // One ledger line of a save: its side and account, and the document
    // behind it as the line names it.
    struct Linea {
        bool cargo = false;
        int cuenta = 0;
        int idDocumento = 0;
        QString documento;
        int idDocumentoRef = 0;
        QString documentoRef;
        QString tipoPoliza;
        int numPoliza = 0;
        QString descripcion;
    };

    bool falla(const QString &texto);
    static bool existeDocumento(qv::db::Connection &c, bool cheque, int id);
    // `conLaUnidad`: sent without waiting, with the open unit's commit (a
    // refusal refuses the commit).
    void marcaPendiente(int idPresEntreEmp, const QString &pendiente, bool conLaUnidad = false);
    bool quitaPropia(const QString &tipoMov, int idCheque, int idFicha, int idPresEntreEmp);
    bool enAmbosLibros(const std::function<bool()> &pasos, const QString &tipoMov);
    bool asienta(bool enLigada, int numero, const Linea &l, qv::Currency importe, const QDate &fecha,
                 const QString &error);
    // `idDeposito`: the deposit of that number when the save has read it
    // already (0: found or made here).  `antes`: what else the book's save
    // sends in the wait that takes the voucher's and the movement's numbers
    // (numbers its next records take ahead).  `numeroTomado`: the voucher's
    // number with those, sent already for deposit `idDeposito`.
    bool fichaDeposito(bool enLigada, int numDeposito, int idDeposito, int idBanco, qv::Currency importe,
                       const QDate &fecha, int &numero, const std::function<void()> &antes = {},
                       const qv::db::Numbering::Queued *numeroTomado = nullptr);
    bool mesCerrado(qv::db::Connection &c, int ejercicio, int mes) const;
    QString validaPeriodo(const QDate &fecha);
    QString rechaza(Campo c, const QString &t);
    bool empresaValida(const EmpresaLigada &e, QString &error);
    // The major accounts the withdrawal's checks found for the linked
    // company `ligadaMayores_` (0: not read), for the save that follows
    // them; the save reads them itself otherwise.
    int mayorDeudores_ = 0, mayorAcreedores_ = 0, ligadaMayores_ = 0;
};
