// The registration-data check ("Qualificação cadastral"): the employer
// checks each employee's CPF, NIS, name and birth date against the
// government's registers through the batch service. The request file lists
// the active employees of one establishment not qualified yet; the result
// file brings, per CPF, the government's flags, which become the four
// result items ("Válido"/"Inválido") with their reasons, and an employee
// whose four items are valid is marked qualified (ESOCIAL_QUALIF_CAD = 1)
// and leaves the list. TFrmQualificacao (ui/frm_qualificacao.h) is the
// screen; this class holds the lists and does the work, widget-free.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace zorv {

class TRelatorios;

class QualificacaoCadastral {
public:
    struct Estabelecimento {
        int idFilial = 0;
        int idEmpresa = 0;
        QString nome;         // CNPJ/CPF + " - " + the company's name
        QString nomeEmpresa;  // NOME_EMP
        QString cnpj;         // as stored
    };

    struct Funcionario {
        int id = 0;
        QString nome;  // OUT_NOME
        QString cpf;   // FUNCPF as stored (masked or not)
        QString pis;   // FUNPIS
        QDate nascimento;
        QString cnpjEmpresa;     // EMPCNPJ
        QString cpfResponsavel;  // RESPCPF: the company's eSocial responsible person
        // The result items, in memory only: "Válido", "Inválido" or blank
        // (not in any result file yet), and the government's reasons.
        QString retNome, retCpf, retNis, retDn;
        QString retObs;

        bool algumInvalido() const;
        bool todosValidos() const;
    };

    static inline const QString kValido = QStringLiteral("Válido");
    static inline const QString kInvalido = QStringLiteral("Inválido");
    static inline const QString kModelo = QStringLiteral("fo_qualificacao_cadastral.fr3");
    static inline const QString kConjunto = QStringLiteral("Qualificacao");

    static inline const QString kSemResponsavel =
        QStringLiteral("No cadastro da empresa deve ser informar o Responsável pelo E-Social.");
    static inline const QString kFuncionarioInvalido =
        QStringLiteral("Funcionário selecionado inválido, processo abortado!");
    static inline const QString kArquivoInvalido = QStringLiteral("Arquivo inválido, não é possível importar.");
    static inline const QString kCnpjDifere = QStringLiteral("CNPJ do arquivo difere da empresa selecionada.");
    static inline const QString kErroAbertura = QStringLiteral("Erro na abertura do arquivo !!!");

    // `movimento`: the working month's first day (the employees' list date).
    QualificacaoCadastral(QSqlDatabase db, QDate movimento);

    // The establishments of the companies active in the payroll, by the
    // company's name.
    void CarregaEstabelecimentos();
    const std::vector<Estabelecimento>& Estabelecimentos() const { return estabelecimentos_; }
    // The position of establishment `idFilial` in the list (the first when
    // it is not there, -1 when the list is empty).
    int IndiceFilial(int idFilial) const;
    // The first establishment of the first company (by name) whose name
    // holds `texto`, case ignored; -1 when none.
    int LocalizaEmpresa(const QString& texto) const;

    // Makes establishment `indice` the current one and lists its active
    // employees not qualified yet, by name; the results and the filter are
    // cleared.
    void CarregaFuncionarios(int indice);
    int EstabelecimentoAtual() const { return atual_; }
    const Estabelecimento* Atual() const;
    const std::vector<Funcionario>& Funcionarios() const { return funcionarios_; }

    // "Filtrar inválido": only the rows with a result item that is not
    // "Válido" are shown (a row the result file did not mention stays).
    void Filtra(bool soInvalidos) { filtroInvalidos_ = soInvalidos; }
    bool Filtrado() const { return filtroInvalidos_; }
    // The rows shown, as positions in Funcionarios().
    std::vector<int> Visiveis() const;

    // ---- the request file -------------------------------------------------
    // The line of one employee, without its line end: CPF and NIS digits
    // zero-filled to 11, the name without accents in capitals (at most 70
    // characters, plain ASCII) and the birth date as ddmmyyyy, joined by ";".
    static QString LinhaPedido(const Funcionario& f);
    // Whether the government would take the line: CPF and NIS not zero, a
    // name of 5 characters or more, born in 1900 or later.
    static bool AptoParaPedido(const Funcionario& f);
    // "D.CNS.CPF.001." + yyyymmddhhmmss + "." + CNPJ digits + "." + the
    // responsible person's CPF digits + ".TXT".
    static QString NomeArquivoPedido(const QDateTime& momento, const QString& cnpj, const QString& cpfResponsavel);
    // The company's folder of these files: the engine's eSocial folder
    // (Documents + "/Arquivos Zorv/Folha/ESocial/") + the company's name
    // (not created here).
    QString PastaEmpresa() const;

    // "Gerar arquivo": writes the request file of every employee listed and
    // returns its full path; empty when nothing was written. Every employee
    // is checked first: one that is not fit leaves no file, `invalido`
    // gets his position and the "Erro" box says so. Without the responsible
    // person's CPF, the "Aviso" box. A file that cannot be written is left
    // alone silently (nothing half written stays).
    QString GerarArquivo(int* invalido = nullptr);

    // ---- the result file ----------------------------------------------------
    // Applies one line's fields (field 1 first) to the employee's result
    // items and reasons.
    static void AplicaRetorno(Funcionario& f, const QStringList& campos);
    // "Importar retorno" of the file at `caminho` (empty: cancelled). The
    // name must carry "D.CNS.CPF.002" and the establishment's CNPJ digits;
    // then each line is matched to an employee by the CPF digits, his
    // result items filled and ESOCIAL_QUALIF_CAD set (1 when the four items
    // are valid, else 0), all in one transaction. The file is copied into
    // the company's folder (an existing copy stays) and the copy's path
    // returned; empty when refused or failed, with nothing changed.
    QString ImportarRetorno(const QString& caminho);

    // ---- the report -----------------------------------------------------------
    // The rows shown as the dataset "Qualificacao" of `host`, with the
    // template loaded and its titles set; false (after "Relatório não
    // encontrado.") when the template is missing.
    bool PreparaRelatorio(TRelatorios& host) const;

    // The clock of the request file's name (tests fix it).
    std::function<QDateTime()> relogio = [] { return QDateTime::currentDateTime(); };

private:
    QSqlDatabase db_;
    QDate movimento_;
    std::vector<Estabelecimento> estabelecimentos_;
    std::vector<Funcionario> funcionarios_;
    int atual_ = -1;
    bool filtroInvalidos_ = false;
};

}  // namespace zorv
