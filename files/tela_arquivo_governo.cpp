#include "tela_arquivo_governo.h"

#include "arquivo_ini.h"
#include "banco.h"
#include "mensagens.h"
#include "responsaveis_arquivos.h"
#include "rotinas.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace zorv {

void GradeEstabelecimentos::carrega(QSqlDatabase db) {
    linhas_.clear();
    QSqlQuery q = executar(db, QStringLiteral(
        "select f.ID_FILIAL, f.ID_EMPRESA, e.ID_CONTABILISTA, e.NOME, f.CNPJ_CPF, f.TIPO_INSCRICAO, e.FEDTIPOTRIBUTACAO "
        "from FILIAIS f join EMPRESAS e on e.ID_EMPRESA = f.ID_EMPRESA "
        "where e.EMP_ATIVA_FOLHA = 1 order by e.NOME, f.CNPJ_CPF"));
    while (q.next()) {
        LinhaEstabelecimento l;
        l.idFilial = q.value(0).toInt();
        l.idEmpresa = q.value(1).toInt();
        l.idContabilista = q.value(2).toInt();
        l.nome = q.value(3).toString();
        l.cnpjCpf = q.value(4).toString();
        l.nomeCpf = l.cnpjCpf + QStringLiteral(" - ") + l.nome;
        l.tipoInscricao = q.value(5).toInt();
        l.fedTipoTributacao = q.value(6).toInt();
        linhas_.push_back(l);
    }
}

int GradeEstabelecimentos::inicia(int idEmpresa) {
    legenda_ = kDesmarcarTodos;
    clicaBotao();
    for (size_t i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].idEmpresa == idEmpresa) {
            linhas_[i].sel = true;
            return static_cast<int>(i);
        }
    return -1;
}

void GradeEstabelecimentos::alterna(int linha) {
    if (linha >= 0 && linha < static_cast<int>(linhas_.size())) linhas_[linha].sel = !linhas_[linha].sel;
}

void GradeEstabelecimentos::define(int linha, bool sel) {
    if (linha >= 0 && linha < static_cast<int>(linhas_.size())) linhas_[linha].sel = sel;
}

void GradeEstabelecimentos::clicaBotao() {
    const bool marca = legenda_ == kSelecionarTodos;
    for (auto& l : linhas_) l.sel = marca;
    legenda_ = marca ? kDesmarcarTodos : kSelecionarTodos;
}

int GradeEstabelecimentos::localiza(const QString& texto) const {
    if (texto.isEmpty()) return -1;
    for (size_t i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].nome.startsWith(texto, Qt::CaseInsensitive)) return static_cast<int>(i);
    for (size_t i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].nomeCpf.startsWith(texto, Qt::CaseInsensitive)) return static_cast<int>(i);
    return -1;
}

std::vector<LinhaEstabelecimento> GradeEstabelecimentos::marcadasPorInscricao() const {
    std::vector<LinhaEstabelecimento> r;
    std::copy_if(linhas_.begin(), linhas_.end(), std::back_inserter(r), [](const auto& l) { return l.sel; });
    std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) {
        if (a.tipoInscricao != b.tipoInscricao) return a.tipoInscricao < b.tipoInscricao;
        return a.cnpjCpf < b.cnpjCpf;
    });
    return r;
}

std::vector<PessoaResponsavel> CarregaResponsaveis(QSqlDatabase db, const QString& flag) {
    QSqlQuery q = executar(db, QStringLiteral("select ID_FO_RESP_ARQUIVOS, NOME from FO_RESP_ARQUIVOS where ") +
                                   ColunaDoPapelDeArquivos(flag) + QStringLiteral(" = 1 order by NOME"));
    std::vector<PessoaResponsavel> r;
    while (q.next()) r.push_back({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

std::vector<PessoaResponsavel> CarregaPessoasDaEmpresa(QSqlDatabase db, int idEmpresa, const QString& flag) {
    const QString sqlArquivo = QStringLiteral("select NOME, coalesce(%1, 0) from FO_RESP_ARQUIVOS "
                                              "where ID_FO_RESP_ARQUIVOS = ?")
                                   .arg(ColunaDoPapelDeArquivos(flag));
    std::vector<PessoaResponsavel> r;
    QSet<int> vistos;
    // A person registered for the files, offered when she lacks the flag.
    const auto ofereceArquivo = [&](int id) {
        if (id <= 0 || vistos.contains(id)) return;
        vistos.insert(id);
        QSqlQuery q = executar(db, sqlArquivo, {id});
        if (q.next() && q.value(1).toInt() != 1) r.push_back({id, q.value(0).toString().trimmed(), 0, false});
    };
    QSqlQuery e = executar(db, QStringLiteral("select ID_RESPONSAVEL_ESOCIAL from EMPRESAS where ID_EMPRESA = ?"),
                           {idEmpresa});
    if (e.next() && !e.value(0).isNull()) ofereceArquivo(e.value(0).toInt());
    QSqlQuery s = executar(db,
                           QStringLiteral("select ID_RESPONSAVEL, NOME, CPF from RESPONSAVEIS_SOCIOS "
                                          "where ID_EMPRESA = ? order by ID_RESPONSAVEL"),
                           {idEmpresa});
    QSet<QString> cpfs;
    while (s.next()) {
        const QString cpf = SoNumeros(s.value(2).toString());
        if (!cpf.isEmpty()) {
            if (cpfs.contains(cpf)) continue;  // the same person twice
            cpfs.insert(cpf);
        }
        if (const int id = ResponsavelDeArquivosPorCpf(db, cpf); id > 0) ofereceArquivo(id);
        else r.push_back({0, s.value(1).toString().trimmed(), s.value(0).toInt(), false});
    }
    std::stable_sort(r.begin(), r.end(), [](const PessoaResponsavel& a, const PessoaResponsavel& b) {
        return a.nome.compare(b.nome, Qt::CaseInsensitive) < 0;
    });
    return r;
}

ConfigArquivos ConfigArquivos::Carrega(const QString& pasta) {
    ConfigArquivos c;
    c.caminho_ = pasta + QStringLiteral("Config.ini");
    ArquivoIni ini;
    if (QFile::exists(c.caminho_) && ini.carregar(c.caminho_)) c.cnpj_ = ini.valor(kSecao, QStringLiteral("CNPJ_FORNECEDOR"));
    return c;
}

ProgramaGoverno ConfigArquivos::programa(const QString& tipo) const {
    ArquivoIni ini;
    ProgramaGoverno p;
    if (QFile::exists(caminho_) && ini.carregar(caminho_)) {
        p.comando = ini.valor(kSecao, QStringLiteral("PROGRAMA_") + tipo);
        p.pasta = ini.valor(kSecao, QStringLiteral("PASTA_") + tipo);
    }
    return p;
}

QString ConfigArquivos::endereco(const QString& chave, const QString& padrao) const {
    ArquivoIni ini;
    if (QFile::exists(caminho_) && ini.carregar(caminho_)) {
        const QString v = ini.valor(QStringLiteral("ENDERECOS"), chave);
        if (!v.isEmpty()) return v;
    }
    return padrao;
}

bool IniciaDesanexado(const QString& programa, const QStringList& argumentos, const QString& pasta) {
    return QProcess::startDetached(programa, argumentos, pasta);
}

bool AbreProgramaGoverno(const QString& tipo, const ProgramaGoverno& p, const IniciaProcesso& inicia) {
    const QStringList partes = QProcess::splitCommand(p.comando);
    if (partes.isEmpty()) {
        // The clerk is told whom to ask; the setting's place is the
        // technician's business.
        MostraAtencao(QStringLiteral("Nenhum programa configurado para o %1 neste computador.\r\nPeça ao responsável "
                                     "pela instalação do sistema que indique onde o programa do %1 está instalado.")
                          .arg(tipo));
        return false;
    }
    if (!inicia(partes.first(), partes.mid(1), p.pasta)) {
        if (tipo == QStringLiteral("DIRF") || tipo == QStringLiteral("RAIS"))
            MostraInformacao(QStringLiteral("Não foi possível abrir o validador %1.\r\nVerifique se está instalado ou tente direto "
                                            "pelo atalho do Windows.")
                                 .arg(tipo));
        else
            MostraErro(QStringLiteral("Não foi possível iniciar o programa do %1:\r\n%2").arg(tipo, p.comando));
        return false;
    }
    return true;
}

}  // namespace zorv
