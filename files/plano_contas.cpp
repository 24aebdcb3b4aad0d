#include "plano_contas.h"

#include "banco.h"
#include "contexto.h"
#include "erros_banco.h"
#include "formato_exibicao.h"
#include "mensagens.h"
#include "moeda.h"
#include "rotinas.h"

#include <QDate>

namespace zorv {

namespace {

const QString kCompleto = QStringLiteral("COD_COMPLETO");
const QString kReduzido = QStringLiteral("COD_REDUZIDO");
const QString kPlano = QStringLiteral("ID_PLANO_CTA");
const QString kMascara = QStringLiteral("MASCARA");

int inteiro(QSqlDatabase db, const QString& sql, const QVariantList& valores) {
    QSqlQuery q = executar(db, sql, valores);
    return q.next() ? q.value(0).toInt() : 0;
}

}  // namespace

// ---- The list page's filter ---------------------------------------------------

FiltroLista FiltroDaLista(const QString& coluna, TipoColunaLista tipo, const QString& digitado, bool ascendente) {
    QString t = digitado;
    t.remove(QLatin1Char(' '));
    t = t.trimmed().toUpper();
    if (t.isEmpty()) return {};
    switch (tipo) {
    case TipoColunaLista::Inteiro: {
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        if (!ok) return {};
        return {coluna + (ascendente ? QStringLiteral(" >= ?") : QStringLiteral(" <= ?")), v};
    }
    case TipoColunaLista::Data: {
        if (t.size() < 10) return {};
        const QDate d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) return {};
        return {coluna + QStringLiteral(" = ?"), d};
    }
    case TipoColunaLista::Decimal: {
        const auto m = ValorDigitado(t, 2);
        if (!m) return {};
        return {coluna + QStringLiteral(" = ?"), QString::fromStdString(m->texto(2))};
    }
    case TipoColunaLista::Texto:
        return {QStringLiteral("upper(") + coluna + QStringLiteral(") containing ?"), t};
    }
    return {};
}

// ---- Accounts -------------------------------------------------------------------

const DeclaracaoTela& DeclaracaoPlanoContas() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadPlanoContas");
        d.titulo = QStringLiteral("Plano de contas - contas");
        d.abertaPor = {QStringLiteral("TFrmCadGrupoPlanoContas"), QStringLiteral("TFrmCadIntegContabil")};
        d.tabela = QStringLiteral("CO_PLANO_CONTAS");
        d.sql = QStringLiteral("select * from CO_PLANO_CONTAS where ID_PLANO_CTA = :in_plano order by COD_COMPLETO");
        d.parametros = {{QStringLiteral("in_plano"), -1}};
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("ID_CO_PLANO_CONTAS");
        d.gerador = QStringLiteral("GEN_ID_CO_PLANO_CONTAS");
        d.paginas = {QStringLiteral("Dados"), QStringLiteral("Lista")};
        d.campos = {
            {kCompleto, QStringLiteral("Código completo"), EditorCampo::Texto, true, QString(), 0, 30},
            {kReduzido, QStringLiteral("Código reduzido"), EditorCampo::Inteiro, true, QString(), 0, 9},
            {QStringLiteral("NOME"), QStringLiteral("Nome"), EditorCampo::Texto, true, QString(), 0, 50},
            {QStringLiteral("TIPO"), QStringLiteral("Tipo"), EditorCampo::Opcoes, true, QString(), 0, 1,
             {{QStringLiteral("C"), QStringLiteral("Credora")}, {QStringLiteral("D"), QStringLiteral("Devedora")}}},
            {QStringLiteral("APARECE_BALANCO"), QStringLiteral("Aparece no balanço"), EditorCampo::Opcoes, true, QString(),
             0, 1, {{QStringLiteral("1"), QStringLiteral("Sim")}, {QStringLiteral("0"), QStringLiteral("Não")}}},
            {QStringLiteral("NATUREZA"), QStringLiteral("Natureza"), EditorCampo::Lista, false, QString(), 0, 0,
             {{QStringLiteral("1"), QStringLiteral("1 - Conta do ativo")},
              {QStringLiteral("2"), QStringLiteral("2 - Conta do passivo")},
              {QStringLiteral("3"), QStringLiteral("3 - Patrimônio líquido")},
              {QStringLiteral("4"), QStringLiteral("4 - Conta de resultado")},
              {QStringLiteral("5"), QStringLiteral("5 - Conta de compensação")},
              {QStringLiteral("9"), QStringLiteral("9 - Outras")}}},
            {QStringLiteral("CONTA_REFERENCIAL"), QStringLiteral("Conta referencial"), EditorCampo::Texto, false, QString(),
             0, 30},
        };
        d.preenchidasAoGravar = {QStringLiteral("NIVEL")};
        d.tamanho = QSize(900, 640);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadPlanoContas>(c); };
        return d;
    }();
    return d;
}

CadPlanoContas::CadPlanoContas(ControladorRegistro* dados) : RegrasCadastro(dados, DeclaracaoPlanoContas()) {}

bool CadPlanoContas::Prepara() {
    QSqlDatabase db = dados()->conexao();
    if (pid_Cta_Empresa == -1) {
        QSqlQuery q = executar(db, QStringLiteral("select OUT_ID_PLANO_CTA from CO_SELECIONA_PLCTA(?, ?)"),
                               {pEmpresa, QDate::currentDate().year()});
        pid_Cta_Empresa = q.next() && !q.value(0).isNull() ? q.value(0).toInt() : 0;
    }
    QSqlQuery q = executar(db, QStringLiteral("select MASCARA, NOME from CO_PLANOS where ID_PLANO_CTA = ?"), {pid_Cta_Empresa});
    mascara.clear();
    if (q.next()) {
        mascara = q.value(0).toString().trimmed();
        vNomeGrupoPlano = q.value(1).toString().trimmed();
    }
    if (pid_Cta_Empresa <= 0 || mascara.isEmpty()) {
        MostraAviso(QStringLiteral("Esta empresa não possui plano de contas definido em seu cadastro ou a máscara do "
                                   "plano está incorreta. A tela será fechada."));
        return false;
    }
    return true;
}

bool CadPlanoContas::Abre() {
    dados()->DefineParametro(QStringLiteral("in_plano"), pid_Cta_Empresa);
    return RegrasCadastro::Abre();
}

QString CadPlanoContas::NormalizaCodigo(const QString& digitado) const {
    // Each typed group placed in its mask group, as the masked edit shows it.
    const QStringList grupos = mascara.split(QLatin1Char('.'));
    const QStringList partes = digitado.trimmed().split(QLatin1Char('.'));
    QStringList mostrado;
    for (int i = 0; i < grupos.size(); ++i) {
        const QString p = i < partes.size() ? partes[i].trimmed() : QString();
        mostrado << p.leftJustified(grupos[i].size(), QLatin1Char(' '));
    }
    return FormataCodigoConta(mostrado.join(QLatin1Char('.')));
}

int CadPlanoContas::NaturezaDoCodigo(const QString& codigo) {
    const QString c = codigo.trimmed();
    switch (c.isEmpty() ? char16_t(0) : c.at(0).unicode()) {
    case u'1': return 1;
    case u'2': return 2;
    case u'3':
    case u'4': return 4;
    default: return 9;
    }
}

int CadPlanoContas::PropostaReduzido(const QString& codigo) const {
    const QString p = codigo.trimmed().left(1);
    if (p.isEmpty() || !p.at(0).isDigit()) return 0;
    QSqlQuery q = executar(dados()->conexao(),
                           QStringLiteral("select first 1 COD_REDUZIDO from CO_PLANO_CONTAS where cast(COD_REDUZIDO as "
                                          "varchar(12)) like ? and ID_PLANO_CTA = ? order by COD_REDUZIDO desc"),
                           {p + QLatin1Char('%'), pid_Cta_Empresa});
    const int resto = q.next() ? q.value(0).toString().mid(1).toInt() : 0;
    return (p + QString::number(resto + 1)).toInt();
}

int CadPlanoContas::chave() const {
    const QVariant v = dados()->valor(QStringLiteral("ID_CO_PLANO_CONTAS"));
    return v.isNull() ? 0 : v.toInt();
}

QString CadPlanoContas::VerificaReduzido() const {
    const QVariant r = dados()->valor(kReduzido);
    if (r.isNull()) return {};
    const int n = inteiro(dados()->conexao(),
                          QStringLiteral("select count(*) from CO_PLANO_CONTAS where COD_REDUZIDO = ? and ID_PLANO_CTA = ? "
                                         "and ID_CO_PLANO_CONTAS <> ?"),
                          {r, pid_Cta_Empresa, chave()});
    return n > 0 ? QStringLiteral("Código reduzido, já cadastrado.\r") : QString();
}

QString CadPlanoContas::VerificaCompleto() const {
    const QString codigo = dados()->valor(kCompleto).toString().trimmed();
    QString linhas;
    const int ponto = codigo.lastIndexOf(QLatin1Char('.'));
    if (ponto > 0 &&
        inteiro(dados()->conexao(),
                QStringLiteral("select count(*) from CO_PLANO_CONTAS where COD_COMPLETO = ? and ID_PLANO_CTA = ?"),
                {codigo.left(ponto), pid_Cta_Empresa}) == 0)
        linhas += QStringLiteral("- Conta sintética anterior não cadastrada.\r");
    if (inteiro(dados()->conexao(),
                QStringLiteral("select count(*) from CO_PLANO_CONTAS where COD_COMPLETO = ? and ID_PLANO_CTA = ? "
                               "and ID_CO_PLANO_CONTAS <> ?"),
                {codigo, pid_Cta_Empresa, chave()}) > 0)
        linhas += QStringLiteral("Código completo, já cadastrado.\r");
    return linhas;
}

void CadPlanoContas::NovoRegistro() {
    ControladorRegistro* d = dados();
    d->DefineValor(kPlano, pid_Cta_Empresa);
    d->DefineValor(QStringLiteral("TIPO"), QStringLiteral("D"));
    d->DefineValor(QStringLiteral("APARECE_BALANCO"), 1);
    d->DefineValor(QStringLiteral("NIVEL"), 0);  // the database sets it
}

void CadPlanoContas::CampoMudou(const QString& coluna) {
    if (coluna.compare(kCompleto, Qt::CaseInsensitive) == 0 && dados()->estado() == EstadoRegistro::Inserindo)
        dados()->DefineValor(QStringLiteral("NATUREZA"), NaturezaDoCodigo(dados()->valor(kCompleto).toString()));
}

bool CadPlanoContas::AntesDeGravar() {
    ControladorRegistro* d = dados();
    const QString normal = NormalizaCodigo(d->valor(kCompleto).toString());
    if (normal != d->valor(kCompleto).toString()) d->DefineValor(kCompleto, normal);
    const QString completo = VerificaCompleto();
    const QString linhas = VerificaReduzido() + completo;
    if (linhas.isEmpty()) return true;
    MostraAtencao(linhas);
    d->PedeFoco(completo.isEmpty() ? kReduzido : kCompleto);
    return false;
}

bool CadPlanoContas::AntesDeExcluir() {
    const int usos = inteiro(dados()->conexao(),
                             QStringLiteral("select count(*) from CO_LANCAMENTOS where ID_DEBITO = ? or ID_CREDITO = ?"),
                             {chave(), chave()});
    if (usos == 0) return true;
    Mensagem(IconeMensagem::Informacao, QStringLiteral("Atenção"),
             QStringLiteral("Essa conta não pode ser excluída, porque possui lançamentos!"));
    return false;
}

// ---- Charts -------------------------------------------------------------------

std::vector<OpcaoCampo> CadGrupoPlanoContas::PlanosReferenciais() {
    const char* const textos[] = {
        "1 - PJ em Geral (L100A + L300A da ECF)",
        "2 - PJ em Geral – Lucro Presumido (P100 + P150 da ECF)",
        "3 - Financeiras (L100B + L300B da ECF)",
        "4 - Seguradoras (L100C + L300C da ECF)",
        "5 - Imunes e Isentas em Geral (U100A + U150A da ECF)",
        "6 - Financeiras – Imunes e Isentas (U100B + U150B da ECF)",
        "7 - Seguradoras – Imunes e Isentas (U100C + U150C da ECF)",
        "8 - Entidades Fechadas de Previdência Complementar (U100D + U150D da ECF)",
        "9 - Partidos Políticos (U100E + U150E da ECF)",
    };
    std::vector<OpcaoCampo> r;
    for (int i = 0; i < 9; ++i) r.push_back({QString::number(i + 1), QString::fromUtf8(textos[i])});
    return r;
}

const DeclaracaoTela& DeclaracaoGrupoPlanoContas() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadGrupoPlanoContas");
        d.titulo = QStringLiteral("Plano de contas - nome");
        d.abertaPor = {QStringLiteral("TFrmCadEmpresa")};
        d.tabela = QStringLiteral("CO_PLANOS");
        d.sql = QStringLiteral("select ID_PLANO_CTA, MASCARA, NOME, COD_PLAN_REF from CO_PLANOS where ID_PLANO_CTA = :pCodigo");
        d.parametros = {{QStringLiteral("pCodigo"), -1}};
        d.parametroChave = QStringLiteral("pCodigo");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = kPlano;
        d.gerador = QStringLiteral("GEN_ID_CO_PLANO_CTA");
        d.campos = {
            {QStringLiteral("NOME"), QStringLiteral("Nome do plano de contas (grupo)"), EditorCampo::Texto, true, QString(),
             0, 50},
            {kMascara, QStringLiteral("Máscara"), EditorCampo::Texto, true, QString(), 0, 30},
            {QStringLiteral("COD_PLAN_REF"), QStringLiteral("Plano referencial"), EditorCampo::Lista, false, QString(), 0, 0,
             CadGrupoPlanoContas::PlanosReferenciais()},
        };
        d.busca.sql = QStringLiteral("select id_plano_cta, id_plano_cta, nome, mascara from CO_PLANOS");
        d.busca.titulos = {QStringLiteral("id"), QStringLiteral("Código"), QStringLiteral("Grupo Plano de Contas"),
                           QStringLiteral("Máscara")};
        d.busca.campo = QStringLiteral("nome");
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadGrupoPlanoContas>(c); };
        return d;
    }();
    return d;
}

CadGrupoPlanoContas::CadGrupoPlanoContas(ControladorRegistro* dados) : RegrasCadastro(dados, DeclaracaoGrupoPlanoContas()) {}

QString CadGrupoPlanoContas::LimpaMascara(const QString& texto, bool saindo) {
    QString r;
    for (QChar c : texto) {
        if (c != u'9' && c != u'.') continue;
        if (c == u'.' && (r.isEmpty() || r.endsWith(QLatin1Char('.')))) continue;
        r += c;
    }
    if (saindo)
        while (r.endsWith(QLatin1Char('.'))) r.chop(1);
    return r;
}

bool CadGrupoPlanoContas::AbreDaEmpresa() {
    QSqlQuery q = executar(dados()->conexao(), QStringLiteral("select OUT_ID_PLANO_CTA from CO_SELECIONA_PLCTA(?, ?)"),
                           {pEmpresa, QDate::currentDate().year()});
    pid_cta_Empresa = q.next() && !q.value(0).isNull() ? q.value(0).toInt() : -1;
    q.finish();
    dados()->DefineParametro(QStringLiteral("pCodigo"), pid_cta_Empresa);
    const bool ok = RegrasCadastro::Abre();
    if (ok && pid_cta_Empresa <= 0) MostraAviso(QStringLiteral("Esta empresa não possui plano de contas cadastrado neste exercício."));
    return ok;
}

void CadGrupoPlanoContas::NovoRegistro() { dados()->DefineValor(kMascara, QStringLiteral("9.9.9.99.999")); }

void CadGrupoPlanoContas::CampoMudou(const QString& coluna) {
    if (coluna.compare(kMascara, Qt::CaseInsensitive) != 0 || !dados()->editando()) return;
    const QString atual = dados()->valor(kMascara).toString();
    const QString limpa = LimpaMascara(atual, true);
    if (limpa != atual) dados()->DefineValor(kMascara, limpa);
}

int CadGrupoPlanoContas::ProximoCodigoMostrado() const {
    return inteiro(dados()->conexao(), QStringLiteral("select coalesce(max(ID_PLANO_CTA), 0) + 1 from CO_PLANOS"), {});
}

bool CadGrupoPlanoContas::ExcluiPlano() {
    if (!dados()->temRegistro() || dados()->editando()) return false;
    QSqlDatabase db = dados()->conexao();
    const int plano = dados()->valor(kPlano).toInt();
    if (inteiro(db,
                QStringLiteral("select count(*) from CO_LANCAMENTOS L where exists (select 1 from CO_PLANO_CONTAS C "
                               "where C.ID_PLANO_CTA = ? and (C.ID_CO_PLANO_CONTAS = L.ID_DEBITO or "
                               "C.ID_CO_PLANO_CONTAS = L.ID_CREDITO))"),
                {plano}) > 0) {
        Mensagem(IconeMensagem::Informacao, QStringLiteral("Atenção"),
                 QStringLiteral("Esse grupo não pode ser excluído, porque possui lançamentos!"));
        return false;
    }
    QSqlQuery q = executar(db,
                           QStringLiteral("select (E.COD_EMP || ' - ' || E.NOME) as NOME from EMPRESAS E inner join "
                                          "EMPRESAS_ANUAL A on A.ID_EMPRESA = E.ID_EMPRESA where A.ID_PLANO_CTA = ?"),
                           {plano});
    QString nomes;
    int linhas = 0;
    while (q.next()) {
        if (linhas < 10) nomes += q.value(0).toString().trimmed() + QLatin1Char('\r');
        ++linhas;
    }
    q.finish();
    QString texto;
    if (linhas > 1)
        texto = QStringLiteral("As Empresas abaixo utilizam o grupo plano de contas:\r") + nomes + QLatin1Char('\r');
    else if (linhas == 1)
        texto = QStringLiteral("A Empresa abaixo utiliza o grupo plano de contas:\r") + nomes + QLatin1Char('\r');
    texto += QStringLiteral("Deseja realmente excluir ?");
    if (!Pergunta(IconeMensagem::Pergunta, QStringLiteral("Confirmação"), texto, false)) return false;
    if (!dados()->Exclui()) return false;
    pid_cta_Empresa = -1;
    return true;
}

std::vector<std::pair<int, QString>> CadGrupoPlanoContas::OutrosPlanos() const {
    std::vector<std::pair<int, QString>> r;
    const int atual = dados()->temRegistro() ? dados()->valor(kPlano).toInt() : -1;
    QSqlQuery q = executar(dados()->conexao(), QStringLiteral("select ID_PLANO_CTA, NOME from CO_PLANOS order by NOME"));
    while (q.next())
        if (q.value(0).toInt() != atual) r.emplace_back(q.value(0).toInt(), q.value(1).toString().trimmed());
    return r;
}

bool CadGrupoPlanoContas::CopiaPlano(int origem) {
    if (origem <= 0) {
        MostraAviso(QStringLiteral("Selecione o plano a ser copiado."));
        return false;
    }
    if (!dados()->temRegistro()) {
        MostraAviso(QStringLiteral("Selecione o plano de destino (botão localizar)."));
        return false;
    }
    const int destino = dados()->valor(kPlano).toInt();
    QVariant resultado;
    try {
        emTransacao(dados()->conexao(), [&] {
            QSqlQuery q = executar(dados()->conexao(), QStringLiteral("select OUT_RESULT from CO_COPIA_PLANO(?, ?)"),
                                   {origem, destino});
            if (proximaLinha(q)) resultado = q.value(0);
        });
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    const bool copiou = resultado.isNull() || resultado.toInt() == 0;
    MostraInformacao(copiou ? QStringLiteral("Cópia finalizada.")
                            : QStringLiteral("Plano de contas de destino não está vazio, cópia não efetuada."));
    if (copiou) dados()->Reabrir();
    return copiou;
}

bool CadGrupoPlanoContas::AplicaLocalizar(const QVariant& resultado) {
    if (!RegrasCadastro::AplicaLocalizar(resultado)) return false;
    pid_cta_Empresa = resultado.toInt();
    return true;
}

}  // namespace zorv
