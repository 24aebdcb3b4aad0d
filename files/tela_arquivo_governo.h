// What the government file screens share (SEFIP, CAGED, DIRF, RAIS): the
// establishment grid with its tick column, the tick-all button, the search,
// the responsible-person list, and the settings of "Config.ini" beside the
// program (section ARQUIVOS_GOVERNO) for the government programs and the
// software supplier's CNPJ, with the web links of section ENDERECOS.
// Plain classes: the Qt screens are thin views over them.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace zorv {

struct LinhaEstabelecimento {
    int idFilial = 0;
    int idEmpresa = 0;
    int idContabilista = 0;
    QString nome;       // the company's name
    QString nomeCpf;    // CNPJ_CPF + " - " + name, the grid's "Descrição"
    QString cnpjCpf;
    int tipoInscricao = 0;
    int fedTipoTributacao = 0;
    bool sel = false;
};

class GradeEstabelecimentos {
public:
    static inline const QString kSelecionarTodos = QStringLiteral("Selecionar todos");
    static inline const QString kDesmarcarTodos = QStringLiteral("Desmarcar todos");

    // The establishments of the companies with EMP_ATIVA_FOLHA = 1, by name.
    // Throws ErroBanco.
    void carrega(QSqlDatabase db);
    // Start-up: every row unticked, the caption "Selecionar todos", and the
    // first row of the working company ticked; returns that row (-1 none).
    int inicia(int idEmpresa);

    const std::vector<LinhaEstabelecimento>& linhas() const { return linhas_; }
    void alterna(int linha);
    void define(int linha, bool sel);
    // The tick-all button: ticks or unticks every row and flips its caption.
    void clicaBotao();
    const QString& legendaBotao() const { return legenda_; }
    // The first row whose name starts with the text (case ignored), else the
    // first whose "Descrição" does; -1 when none.
    int localiza(const QString& texto) const;
    // Ticked rows in the order the files walk them: inscription type, then
    // inscription text.
    std::vector<LinhaEstabelecimento> marcadasPorInscricao() const;

private:
    std::vector<LinhaEstabelecimento> linhas_;
    QString legenda_ = kSelecionarTodos;
};

struct PessoaResponsavel {
    int id = 0;  // FO_RESP_ARQUIVOS; 0 for a company's person not registered for the files
    QString nome;
    int socio = 0;         // RESPONSAVEIS_SOCIOS, when id is 0
    bool comPapel = true;  // holds the file's role
    // What the screens choose by: the id, or minus the partner's key.
    int chave() const { return id > 0 ? id : -socio; }
    // The list's text: a person without the role is marked as the company's.
    QString texto() const { return comPapel ? nome : nome + QStringLiteral(" (da empresa)"); }
};
// The persons responsible with the flag of the file ("SEFIP", "RAIS",
// "DIRF", "ESOCIAL") set, by name. Throws ErroBanco.
std::vector<PessoaResponsavel> CarregaResponsaveis(QSqlDatabase db, const QString& flag);
// The company's persons without the flag of the file, by name: its eSocial
// responsible, and its responsible persons and partners (RESPONSAVEIS_SOCIOS)
// as registered for the files (the same CPF's digits) or, when not yet,
// as they are (id 0). Each person once. Throws ErroBanco.
std::vector<PessoaResponsavel> CarregaPessoasDaEmpresa(QSqlDatabase db, int idEmpresa, const QString& flag);

// ---- Config.ini ------------------------------------------------------------

struct ProgramaGoverno {
    QString comando;  // command line (program and arguments)
    QString pasta;    // working folder (empty: the program's own)
};

class ConfigArquivos {
public:
    static inline const QString kSecao = QStringLiteral("ARQUIVOS_GOVERNO");
    // Reads `pasta` + "Config.ini" (pasta with a trailing separator); a
    // missing file gives empty settings.
    static ConfigArquivos Carrega(const QString& pasta);
    // Keys PROGRAMA_<kind> and PASTA_<kind> ("SEFIP", "CAGED"...).
    ProgramaGoverno programa(const QString& tipo) const;
    // Key CNPJ_FORNECEDOR.
    QString cnpjFornecedor() const { return cnpj_; }
    // A key of section ENDERECOS, or the default.
    QString endereco(const QString& chave, const QString& padrao) const;

private:
    QString caminho_;
    QString cnpj_;
};

// Starts a process without waiting; false when it could not start.
using IniciaProcesso = std::function<bool(const QString& programa, const QStringList& argumentos, const QString& pasta)>;
bool IniciaDesanexado(const QString& programa, const QStringList& argumentos, const QString& pasta);

// Starts the government program of a file kind. Without a command: an
// "Atenção" saying that none is configured and where to configure it; a
// program that does not start: for the DIRF and RAIS validators an
// information box asking to check the installation, for the others an
// "Erro" naming the command.
bool AbreProgramaGoverno(const QString& tipo, const ProgramaGoverno& p, const IniciaProcesso& inicia = IniciaDesanexado);

}  // namespace zorv
