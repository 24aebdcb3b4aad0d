// "Relatórios de admissão, demissão e declarações": what the screen
// TFrmRelAdmDem does, without a window. For the employees ticked in the
// shared pick list it prints, into one preview, the ticked personnel
// documents: contracts, the extension term, notices, the work-card receipt
// and labels, the receipts of materials and protective equipment, the
// dependant declarations, the hours agreement, the NIS registration form,
// the register sheet, and the lists of expiring experience periods and of
// admitted and dismissed employees.
#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace zorv {

class TFrmRelFolha;
class ExecucaoMultipla;

class RelAdmDem {
public:
    explicit RelAdmDem(TFrmRelFolha& host);

    // Set by the caller.
    int pEmpresa = -1, pAno = 0, pMes = 0;
    QString vTitulo1;
    // "Today" of the run (the screen's defaults and the notices' pData).
    QDate hoje = QDate::currentDate();

    // The choices of the screen.
    struct Escolhas {
        // "Admissão"
        bool contratoExperiencia = false, contratoTemporario = false, prorrogacao = false;
        bool vencimentos = false, acordoHoras = false, dcn = false;
        bool revezamento = false;
        QString textoRevezamento;
        // "Desligamento"
        bool avisoEmpregador = false, avisoEmpregado = false;
        QDate dataAviso;
        int diasAviso = 30;
        // "CTPS"
        bool reciboCtps = false, etiquetaCtps = false;
        // "Declaração de dependentes"
        bool dependentesIr = false, dependentesSalarioFamilia = false;
        // "Materiais, uniformes, EPI"
        bool reciboMateriais = false, reciboEpi = false;
        // "Ficha de registro do empregado"
        bool fichaFrente = false, fichaVerso = false;
        QString diaDescanso = QStringLiteral("Domingo");
        // " Listagem (todas as empresas) "
        bool admitidos = false, demitidos = false;
        // "Opções"
        QDate dataInicial, dataFinal, dataAssinatura;
    };
    Escolhas e;

    // The example the rotation text starts with.
    static const QString kExemploRevezamento;

    // Showing the screen: the pick list of the working establishment at the
    // first day of the working month, all ticked; start and signature dates
    // today, end date today + 60 days; the notice date the user left last
    // time (today the first time). When exactly one employee of the
    // establishment has a termination in the working month, the notice and
    // signature fields take its dates and days (PadroesDaRescisao). False,
    // after the error box, when the list cannot be read.
    bool Mostra();

    // An employee's termination from the working month on (the latest,
    // complementary ones aside): its departure (last day of work), notice
    // and projection dates, whether the notice is paid as indemnity (type
    // "Indenizado" or "Ausência/Dispensa") and its days (the indemnified or
    // the worked ones). `afastamento` invalid: none.
    struct Rescisao {
        QDate afastamento, aviso, projecao;
        bool indenizado = false;
        int dias = 0;
    };
    Rescisao RescisaoDe(int idFuncionario);
    // "Data do aviso", "Dia de aviso" and "Data assinatura" from the
    // employee's termination: its notice date, notice days and departure
    // date. False (fields untouched) when he has none.
    bool PadroesDaRescisao(int idFuncionario);
    // Closing: the notice date kept for the user, the pick list closed.
    void Fecha();

    // The start and end dates are shown while a list that uses them is
    // ticked.
    bool datasVisiveis() const { return e.vencimentos || e.admitidos || e.demitidos; }

    // "&Relatório": the labels, the documents of each ticked employee, the
    // admitted/dismissed list, then the preview (or the host's messages).
    void Relatorio();

    // Where the notice date is kept (SI_INI_FORM).
    static QString SecaoIni(int idUsuario);

private:
    bool etiquetas(ExecucaoMultipla& run);
    bool documentos(ExecucaoMultipla& run, int idFuncionario, bool primeiro);
    // The employer's notice of one employee: with a termination, the letter
    // of its notice type with its dates and days; without, the screen's.
    bool avisoEmpregador(int idFuncionario,
                         const std::function<bool(const QString&, const QString&, const QVariantMap&)>& doc,
                         const QVariantMap& aviso);
    int conta(const QString& sql, int idFuncionario);

    TFrmRelFolha& host_;
};

}  // namespace zorv
