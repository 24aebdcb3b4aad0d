#include "rais_importacao.h"

#include "banco.h"
#include "erros_banco.h"
#include "mensagens.h"
#include "moeda.h"
#include "rotinas.h"
#include "sql_registro.h"
#include "texto_ansi.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QSqlQuery>

#include <algorithm>

namespace zorv::rais {

namespace {

// `largura` characters from position `ini` (1-based), trimmed; a control
// character (TAB, NUL, a stray CR) becomes a blank, so no name is stored
// with one that would later break a fixed-width file.
QString pega(const QString& linha, int ini, int largura) {
    return SemCaracteresControle(linha.mid(ini - 1, largura)).trimmed();
}

// A numeric field that the file fills with zeros when it has no value (a
// postal code, a phone, a CPF): all zeros read as empty.
QString pegaNumero(const QString& linha, int ini, int largura) {
    const QString t = pega(linha, ini, largura);
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c == QLatin1Char('0'); }) ? QString() : t;
}

// The digits laid into a mask ('0' a digit, anything else as it stands);
// a text without exactly as many digits stays as it was.
QString mascara(const QString& texto, const QString& modelo) {
    const QString t = texto.trimmed();
    const int digitos = static_cast<int>(std::count(modelo.begin(), modelo.end(), QLatin1Char('0')));
    if (t.size() != digitos || std::any_of(t.begin(), t.end(), [](QChar c) { return !c.isDigit(); })) return t;
    QString r;
    int i = 0;
    for (QChar c : modelo) r += c == QLatin1Char('0') ? t[i++] : c;
    return r;
}

QString data(const QString& linha, int ini) {
    const QString d = linha.mid(ini - 1, 8).trimmed();
    if (d.isEmpty() || d == QStringLiteral("00000000")) return {};
    return d.left(2) + QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + d.mid(4, 4);
}

}  // namespace

bool LeituraRais::le(const QByteArray& conteudo) {
    std::vector<EmpresaLida> empresas;
    std::vector<FuncionarioLido> funcionarios;
    const QStringList linhas = DeWin1252(conteudo).split(QLatin1Char('\n'));
    for (int numero = 1; numero <= static_cast<int>(linhas.size()); ++numero) {
        QString linha = linhas[numero - 1];
        if (linha.endsWith(QLatin1Char('\r'))) linha.chop(1);
        const QString tipo = linha.mid(22, 1);
        if ((tipo == QStringLiteral("1") || tipo == QStringLiteral("2")) && linha.size() != kTamanhoRegistro) {
            erro_ = QStringLiteral("A linha %1 do arquivo tem %2 caracteres, e cada registro da RAIS tem %3. O arquivo "
                                   "não foi lido: confira se é o arquivo da RAIS, completo e sem alterações.")
                        .arg(numero)
                        .arg(linha.size())
                        .arg(kTamanhoRegistro);
            return false;
        }
        if (tipo == QStringLiteral("1")) {
            EmpresaLida e;
            e.linha = numero;
            e.cnpj = mascara(pega(linha, 7, 14), QStringLiteral("00.000.000/0000-00"));
            e.razaoSocial = pega(linha, 24, 52);
            e.endereco = pega(linha, 76, 40);
            e.numero = pega(linha, 116, 6);
            e.complemento = pega(linha, 122, 21);
            e.bairro = pega(linha, 143, 19);
            e.cep = mascara(pegaNumero(linha, 162, 8), QStringLiteral("00000-000"));
            e.codMunicipio = pegaNumero(linha, 170, 7);
            e.nomeMunicipio = pega(linha, 177, 30);
            e.uf = pega(linha, 207, 2);
            e.ddd = pegaNumero(linha, 209, 2);
            e.fone = pegaNumero(linha, 211, 9);
            e.email = pega(linha, 220, 45);
            e.cnae = pegaNumero(linha, 265, 7);
            e.naturezaJuridica = pegaNumero(linha, 272, 4);
            e.proprietarios = pega(linha, 276, 4);
            e.tipoInscricao = pega(linha, 282, 1);
            bool numero = false;
            const int tipoInsc = e.tipoInscricao.toInt(&numero);
            if (numero && tipoInsc > 2) e.tipoInscricao = QStringLiteral("1");
            e.porte = pega(linha, 302, 1);
            e.simples = pega(linha, 303, 1);
            e.pat = pega(linha, 304, 1);
            empresas.push_back(e);
        } else if (tipo == QStringLiteral("2") && !empresas.empty()) {
            FuncionarioLido f;
            f.linha = numero;
            f.cnpj = empresas.back().cnpj;
            f.pis = pegaNumero(linha, 24, 11);
            f.nome = pega(linha, 35, 52);
            f.nascimento = data(linha, 87);
            f.nacionalidade = pega(linha, 95, 2);
            f.anoChegada = pega(linha, 97, 4);
            f.instrucao = pega(linha, 101, 2);
            f.cpf = mascara(pegaNumero(linha, 103, 11), QStringLiteral("000.000.000-00"));
            f.ctps = pega(linha, 114, 8);
            f.serie = pega(linha, 122, 5);
            f.admissao = data(linha, 127);
            f.salario = pega(linha, 137, 9);
            f.tipoSalario = pega(linha, 146, 1);
            f.cbo = pegaNumero(linha, 149, 6);
            f.vinculo = pegaNumero(linha, 155, 2);
            f.codigoDesligamento = pega(linha, 157, 2);
            f.dataDesligamento = pega(linha, 159, 4);
            f.cor = pegaNumero(linha, 293, 1);
            f.deficiente = pega(linha, 294, 1);
            f.alvara = pega(linha, 296, 1);
            f.sexo = pega(linha, 306, 1);
            f.sindicalizado = pega(linha, 539, 1);
            funcionarios.push_back(f);
        }
    }
    // Records of one PIS end as one employee: the clerk is told which.
    QStringList repetidos;
    QHash<QString, std::vector<const FuncionarioLido*>> porPis;
    for (const FuncionarioLido& f : funcionarios)
        if (!f.pis.isEmpty()) porPis[f.pis].push_back(&f);
    for (const FuncionarioLido& f : funcionarios) {
        const auto it = porPis.constFind(f.pis);
        if (it == porPis.constEnd() || it->size() < 2 || it->front() != &f) continue;
        QStringList numeros;
        for (const FuncionarioLido* x : *it) numeros << QString::number(x->linha);
        const QString ultima = numeros.takeLast();
        repetidos << QStringLiteral("PIS %1: linhas %2 e %3").arg(f.pis, numeros.join(QStringLiteral(", ")), ultima);
    }
    aviso_ = repetidos.isEmpty()
                 ? QString()
                 : QStringLiteral("Registros com o mesmo PIS serão importados como um só funcionário, com os dados do "
                                  "último registro:\r\n") +
                       repetidos.join(QStringLiteral("\r\n")) +
                       QStringLiteral("\r\nConfira o arquivo ou exclua da importação os registros que não devem ficar.");
    this->empresas = std::move(empresas);
    this->funcionarios = std::move(funcionarios);
    erro_.clear();
    return true;
}

bool LeituraRais::leArquivo(const QString& caminho) {
    QFile arq(caminho);
    if (!arq.open(QIODevice::ReadOnly)) {
        erro_ = QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, arq.errorString());
        return false;
    }
    return le(arq.readAll());
}

std::vector<int> LeituraRais::funcionariosDa(int empresa) const {
    std::vector<int> r;
    if (empresa < 0 || empresa >= static_cast<int>(empresas.size())) return r;
    // A worker carries the CNPJ of the record 1 read before him.
    for (int i = 0; i < static_cast<int>(funcionarios.size()); ++i)
        if (funcionarios[i].cnpj == empresas[empresa].cnpj) r.push_back(i);
    return r;
}

void LeituraRais::excluiEmpresa(int empresa) {
    if (empresa < 0 || empresa >= static_cast<int>(empresas.size())) return;
    const QString cnpj = empresas[empresa].cnpj;
    funcionarios.erase(std::remove_if(funcionarios.begin(), funcionarios.end(),
                                      [&](const FuncionarioLido& f) { return f.cnpj == cnpj; }),
                       funcionarios.end());
    empresas.erase(empresas.begin() + empresa);
}

void LeituraRais::excluiFuncionario(int indice) {
    if (indice < 0 || indice >= static_cast<int>(funcionarios.size())) return;
    funcionarios.erase(funcionarios.begin() + indice);
}

// ---- The import -------------------------------------------------------------

namespace {

QVariant primeiro(QSqlDatabase db, const QString& sql, const QVariantList& valores) {
    QSqlQuery q = executar(db, sql, valores);
    return q.next() ? q.value(0) : QVariant();
}

QVariant nulo(QMetaType::Type t) { return QVariant(QMetaType(t)); }
QVariant texto(const QString& t) { return t.isEmpty() ? nulo(QMetaType::QString) : QVariant(t); }

QDate dataBr(const QString& t) { return QDate::fromString(t, QStringLiteral("dd/MM/yyyy")); }

int criaEmpresa(QSqlDatabase db, const EmpresaLida& e) {
    const int id = GeraCodigo(db, QStringLiteral("GEN_ID_EMPRESA"));
    const int cod = primeiro(db, SqlChaveMaxima(QStringLiteral("EMPRESAS"), QStringLiteral("COD_EMP")), {}).toInt();
    executar(db, QStringLiteral(
                     "INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME, EMP_ATIVA_FOLHA, EMP_ATIVA_FISCAL, EMP_ATIVA_CONTABIL, "
                     "EMP_ATIVA_GERENCIADOR, PAT, P_RURAL, FAT_LIM_MAX, RTIR, RTPIS, RTCSSL, RTCOFINS, RTINSS, CONTRIBUINTEIPI, "
                     "PISCOFINS_TIPOREGIME, PISCOFINS_TIPOALIQ, PISCOFINS_TIPOCREDITO, VENC_MES_SEGUINTE, COD_NAT_JURIDICA, "
                     "FEDTIPOTRIBUTACAO, CATEGORIA, IND_NAT_PJ, ESOCIAL_CARGA_INICIAL, ESOCIAL_AMBIENTE, EMP_ATIVA_ESOCIAL) "
                     "VALUES (?, ?, ?, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, ?, ?, 5, '00', 0, 0, 0)"),
             {id, cod, e.razaoSocial, texto(e.naturezaJuridica),
              e.simples == QStringLiteral("1") ? QVariant(4) : nulo(QMetaType::Int)});
    return id;
}

QVariant municipio(QSqlDatabase db, const EmpresaLida& e) {
    bool ok = false;
    const int ibge = e.codMunicipio.toInt(&ok);
    QVariant m;
    if (ok && ibge > 0)
        m = primeiro(db, QStringLiteral("SELECT MAX(CMUCOD) FROM MUNICIPIOS WHERE COD_IBGE = ?"),
                     {QStringLiteral("%1").arg(ibge, 7, 10, QLatin1Char('0'))});
    if (m.isNull() && !e.nomeMunicipio.isEmpty())
        m = primeiro(db, QStringLiteral("SELECT MAX(CMUCOD) FROM MUNICIPIOS WHERE UPPER(NOME) = ?"), {e.nomeMunicipio.toUpper()});
    return m.isNull() ? nulo(QMetaType::Int) : m;
}

int criaFilial(QSqlDatabase db, int empresa, const EmpresaLida& e) {
    const int id = GeraCodigo(db, QStringLiteral("GEN_ID_FILIAL"));
    const int cod = primeiro(db, SqlChaveMaxima(QStringLiteral("FILIAIS"), QStringLiteral("COD_FILIAL"), QStringLiteral("ID_EMPRESA = ?")),
                             {empresa})
                        .toInt();
    const bool simples = e.simples == QStringLiteral("1");
    executar(db, QStringLiteral(
                     "INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, ATIVA, TIPO_INSCRICAO, CNPJ_CPF, COD_FILIAL, NOME_FILIAL, "
                     "ENDERECO, NUMERO, BAIRRO, COMPLEMENTO, FONE1, CEP, COD_MUNICIPIO, UF, EMAIL, COD_CNAE, PERC_FPAS, COD_GPS) "
                     "VALUES (?, ?, 1, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, CAST(? AS NUMERIC(18,2)), ?)"),
             {id, empresa, e.cnpj, cod, e.razaoSocial, texto(e.endereco), e.numero.toInt(), texto(e.bairro),
              texto(e.complemento), QStringLiteral("(") + e.ddd + QStringLiteral(")") + e.fone, texto(e.cep),
              municipio(db, e), texto(e.uf), texto(e.email), texto(e.cnae),
              valorParametro(simples ? Moeda{} : Moeda::deInteiro(20), 2),
              simples ? QStringLiteral("2003") : QStringLiteral("2100")});
    return id;
}

// The employee a record stands for: by PIS among all employees; a record
// without PIS by CPF and birth date among the establishment's employees
// (the CPF stored with or without its punctuation). Null when none.
QVariant funcionarioExistente(QSqlDatabase db, int empresa, int filial, const FuncionarioLido& f) {
    if (!f.pis.isEmpty())
        return primeiro(db, QStringLiteral("SELECT FIRST 1 ID_FUNCIONARIO FROM FO_FUNCIONARIOS WHERE FUNPIS = ? ORDER BY ID_FUNCIONARIO"),
                        {f.pis});
    const QString cpf = SoNumeros(f.cpf);
    const QDate nascimento = dataBr(f.nascimento);
    if (cpf.isEmpty() || !nascimento.isValid()) return {};
    return primeiro(db, QStringLiteral("SELECT FIRST 1 ID_FUNCIONARIO FROM FO_FUNCIONARIOS WHERE ID_EMPRESA = ? AND ID_FILIAL = ? "
                                       "AND FUNNCT = ? AND (FUNCPF = ? OR FUNCPF = ?) ORDER BY ID_FUNCIONARIO"),
                    {empresa, filial, nascimento, f.cpf, cpf});
}

// What the record lacks for the employee row: the name always, and for a
// new employee the columns the register cannot be without.
QStringList faltasDoFuncionario(const FuncionarioLido& f, bool novo) {
    QStringList faltas;
    if (f.nome.isEmpty()) faltas << QStringLiteral("nome");
    if (!novo) return faltas;
    if (f.nacionalidade.isEmpty()) faltas << QStringLiteral("nacionalidade");
    if (!dataBr(f.admissao).isValid()) faltas << QStringLiteral("data de admissão");
    if (f.tipoSalario.isEmpty()) faltas << QStringLiteral("tipo de salário");
    return faltas;
}

void gravaFuncionario(QSqlDatabase db, int empresa, int filial, const FuncionarioLido& f) {
    const QVariant existente = funcionarioExistente(db, empresa, filial, f);
    if (const QStringList faltas = faltasDoFuncionario(f, existente.isNull()); !faltas.isEmpty())
        throw ErroBanco(QStringLiteral("%1 no arquivo: %2. Corrija o arquivo ou exclua o funcionário da importação.")
                            .arg(faltas.size() == 1 ? QStringLiteral("falta") : QStringLiteral("faltam"),
                                 faltas.join(QStringLiteral(", "))));
    std::vector<std::pair<QString, QVariant>> v = {
        {QStringLiteral("ID_EMPRESA"), empresa},
        {QStringLiteral("ID_FILIAL"), filial},
        {QStringLiteral("FUNNOM"), f.nome},
    };
    const auto poe = [&](const char* coluna, const QVariant& valor) { v.emplace_back(QString::fromLatin1(coluna), valor); };
    // A record without PIS does not wipe the PIS of the employee it matched.
    if (!f.pis.isEmpty() || existente.isNull()) poe("FUNPIS", f.pis);
    if (!f.nascimento.isEmpty()) poe("FUNNCT", dataBr(f.nascimento));
    if (!f.nacionalidade.isEmpty()) poe("FUNNAC", f.nacionalidade.toInt());
    if (f.anoChegada.toInt() > 0) poe("FUNCHE", QDate(f.anoChegada.toInt(), 1, 1));
    if (!f.instrucao.isEmpty()) poe("FUNESC", QStringLiteral("%1").arg(f.instrucao.toInt(), 2, 10, QLatin1Char('0')));
    if (!SoNumeros(f.cpf).isEmpty()) poe("FUNCPF", f.cpf);
    if (!f.tipoSalario.isEmpty()) poe("FUNPAG", f.tipoSalario);
    if (!f.vinculo.isEmpty()) poe("FUNVIN", f.vinculo);
    if (!f.cor.isEmpty()) poe("FUNCOR", f.cor);
    poe("FUNCTP", f.ctps);
    poe("FUNSER", f.serie);
    if (dataBr(f.admissao).isValid()) poe("FUNADM", dataBr(f.admissao));
    const auto simNao = [](const QString& t) { return t == QStringLiteral("1") ? 1 : 0; };
    poe("FUNDEF", QString::number(simNao(f.deficiente)));
    poe("FUNALV", simNao(f.alvara));
    poe("FUNCSI", simNao(f.sindicalizado));
    if (f.sexo == QStringLiteral("1")) poe("FUNSEX", QStringLiteral("M"));
    if (f.sexo == QStringLiteral("2")) poe("FUNSEX", QStringLiteral("F"));
    poe("FUNCAT", QStringLiteral("101"));
    poe("FUNMOB", QStringLiteral("0"));
    poe("P_ALIM_TIPO", QStringLiteral("N"));
    for (const char* c : {"TPADMISSAO", "INDADMISSAO", "TPREGJOR", "TPCONTR"}) poe(c, 1);
    poe("TMPPARC", 0);
    poe("CLAUASSEC", QStringLiteral("N"));
    for (const char* c : {"FUNTAB", "FUNADT", "FUNVAT", "FUNNOT", "FUNPRO", "FUNVAD", "FUNCEB", "FUNCAM", "FUNALM", "FUNANU",
                          "FUNBIE", "FUNQUI", "FUNHAT", "FUNFGT", "FUNINS", "FUNETR", "FUNDTR", "FUNNCO", "FUNCCC"})
        poe(c, 0);
    poe("FUNRES", QStringLiteral("00"));
    poe("FUNSEM", QStringLiteral("4.5"));

    QStringList colunas;
    QVariantList valores;
    for (const auto& [c, valor] : v) {
        colunas << c;
        valores << valor;
    }
    if (!existente.isNull()) {
        valores << existente.toInt();
        executar(db, SqlAtualizacao(QStringLiteral("FO_FUNCIONARIOS"), colunas, {QStringLiteral("ID_FUNCIONARIO")}), valores);
        return;
    }
    if (!colunas.contains(QStringLiteral("FUNSEX"))) {
        colunas << QStringLiteral("FUNSEX");
        valores << QString();
    }
    colunas.prepend(QStringLiteral("ID_FUNCIONARIO"));
    valores.prepend(GeraCodigo(db, QStringLiteral("GEN_ID_FUNCIONARIO")));
    executar(db, SqlInsercao(QStringLiteral("FO_FUNCIONARIOS"), colunas), valores);
}

// "Linha 7, PIS 12345678901, JOSE DA SILVA": the record of a failure.
QString registroDoFuncionario(const FuncionarioLido& f) {
    return QStringLiteral("Linha %1, PIS %2, %3")
        .arg(f.linha)
        .arg(f.pis.isEmpty() ? QStringLiteral("em branco") : f.pis,
             f.nome.isEmpty() ? QStringLiteral("sem nome") : f.nome);
}

// "CNPJ - razão social", whatever of them the record has.
QString identificacao(const EmpresaLida& e) {
    QStringList partes;
    if (!e.cnpj.isEmpty()) partes << e.cnpj;
    if (!e.razaoSocial.isEmpty()) partes << e.razaoSocial;
    return partes.isEmpty() ? QStringLiteral("Empresa da linha %1").arg(e.linha) : partes.join(QStringLiteral(" - "));
}

// Refuses a company whose record lacks what its company or establishment
// row cannot be without: a CNPJ always (it finds them), the name when one
// of them is to be created.
void confereCadastro(const EmpresaLida& e, bool criando) {
    QStringList faltas;
    if (SoNumeros(e.cnpj).remove(QLatin1Char('0')).isEmpty()) faltas << QStringLiteral("CNPJ");
    if (criando && e.razaoSocial.isEmpty()) faltas << QStringLiteral("razão social");
    if (faltas.isEmpty()) return;
    throw ErroBanco(kEmpresaIncompleta + QStringLiteral("\r\nFalta no registro da linha %1: %2.")
                                             .arg(e.linha)
                                             .arg(faltas.join(QStringLiteral(" e "))));
}

}  // namespace

ResultadoImportacao ImportaRais(QSqlDatabase db, const LeituraRais& leitura, int inicio, const ProgressoImportacao& progresso) {
    ResultadoImportacao r;
    const int total = static_cast<int>(leitura.empresas.size());
    for (int i = std::max(inicio, 0); i < total; ++i) {
        const EmpresaLida& e = leitura.empresas[i];
        if (progresso) progresso(i, total, e.razaoSocial);
        int gravados = 0;
        try {
            emTransacao(db, [&] {
                const QVariant achada = primeiro(db, QStringLiteral("SELECT FIRST 1 ID_EMPRESA FROM FILIAIS WHERE LEFT(CNPJ_CPF, 10) = ? "
                                                                   "ORDER BY ID_EMPRESA"),
                                                 {e.cnpj.left(10)});
                const QVariant filialAchada =
                    primeiro(db, QStringLiteral("SELECT FIRST 1 ID_FILIAL FROM FILIAIS WHERE CNPJ_CPF = ? ORDER BY ID_FILIAL"), {e.cnpj});
                confereCadastro(e, achada.isNull() || filialAchada.isNull());
                const int empresa = achada.isNull() ? criaEmpresa(db, e) : achada.toInt();
                const int filial = filialAchada.isNull() ? criaFilial(db, empresa, e) : filialAchada.toInt();
                for (int indice : leitura.funcionariosDa(i)) {
                    const FuncionarioLido& f = leitura.funcionarios[indice];
                    try {
                        gravaFuncionario(db, empresa, filial, f);
                    } catch (const ErroBanco& erro) {
                        throw ErroBanco(registroDoFuncionario(f) + QStringLiteral(": ") + TextoErroBanco(erro));
                    }
                    ++gravados;
                }
            });
            ++r.empresas;
            r.funcionarios += gravados;
        } catch (const ErroBanco& erro) {
            r.falhas << identificacao(e);
            MostraErro(identificacao(e) + QStringLiteral(":\r\n") + TextoErroBanco(erro));
        }
    }
    if (progresso) progresso(total, total, QString());
    if (!r.falhas.isEmpty())
        MostraAtencao(QStringLiteral("Empresas não importadas:\r\n") + r.falhas.join(QStringLiteral("\r\n")));
    MostraAviso(QStringLiteral("Importação finalizada. Favor conferir e completar as informações."));
    return r;
}

}  // namespace zorv::rais
