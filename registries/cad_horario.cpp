#include "cad_horario.h"

#include "banco.h"
#include "contexto.h"
#include "erros_banco.h"
#include "mensagens.h"

#include <QSqlQuery>

namespace zorv {

namespace {

constexpr int kMinutosDia = 24 * 60;

// A time of day in whole minutes, seconds dropped.
int minutos(const QTime& t) { return t.isValid() ? t.hour() * 60 + t.minute() : 0; }

// The window's edge: its minute reduced by one (a minute 0 stays 0).
int borda(const QTime& t) {
    if (!t.isValid()) return 0;
    return t.hour() * 60 + (t.minute() > 0 ? t.minute() - 1 : 0);
}

bool naJanela(int t, int inicio, int fim) {
    if (fim < inicio) return t > inicio || t < fim;
    return t > inicio && t < fim;
}

// The reduced night hour: minutes × 1.1429, truncated.
int reduzida(int m) { return int((qint64(m) * 11429) / 10000); }

const QString kIdHorario = QStringLiteral("ID_FO_HORARIO");
// Times are shown without their seconds.
constexpr QLatin1String kHoraMinuto("hh:mm");

}  // namespace

DuracaoHorario CalculaDuracao(QTime entrada, QTime saida, QTime inicioNoturno, QTime fimNoturno,
                              const std::vector<IntervaloHorario>& intervalos) {
    const int ini = borda(inicioNoturno);
    const int fim = borda(fimNoturno);
    const int e = minutos(entrada);
    int s = minutos(saida);
    if (s <= e) s += kMinutosDia;
    const int c = s - e;
    int d = 0;
    for (int k = 0; k < c; ++k)
        if (naJanela((e + k) % kMinutosDia, ini, fim)) ++d;
    int pagos = c - d + reduzida(d);
    for (const IntervaloHorario& i : intervalos)
        pagos -= i.tipo == 1 && naJanela(minutos(i.inicio), ini, fim) ? reduzida(i.duracao) : i.duracao;
    return {pagos, d};
}

void GravaDuracaoHorario(QSqlDatabase db, const QVariant& idHorario) {
    QSqlQuery h = executar(db,
                           QStringLiteral("select entrada, saida, flexivel, inicio_noturno, fim_noturno from fo_horario "
                                          "where id_fo_horario = ?"),
                           {idHorario});
    if (!h.next() || h.value(2).toString().trimmed() != QLatin1String("N")) return;
    const QTime entrada = h.value(0).toTime(), saida = h.value(1).toTime();
    const QTime inicio = h.value(3).toTime(), fim = h.value(4).toTime();
    h.finish();
    std::vector<IntervaloHorario> intervalos;
    QSqlQuery q = executar(db, QStringLiteral("select tipo, duracao, inicio from fo_horario_intv where id_fo_horario = ?"),
                           {idHorario});
    while (q.next()) intervalos.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toTime()});
    q.finish();
    const DuracaoHorario r = CalculaDuracao(entrada, saida, inicio, fim, intervalos);
    executar(db, QStringLiteral("update fo_horario set duracao = ?, duracao_noturno = ? where id_fo_horario = ?"),
             {r.pagos, r.noturnos, idHorario});
}

// ---- Schedules -------------------------------------------------------------

const DeclaracaoTela& DeclaracaoHorario() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadHorario");
        d.titulo = QStringLiteral("Horários");
        d.abertaPor = {QStringLiteral("TFrmCadHorarioGrade")};
        d.tabela = QStringLiteral("FO_HORARIO");
        d.sql = QStringLiteral("select * from FO_HORARIO  where id_fo_horario = :p1");
        d.parametros = {{QStringLiteral("p1"), -1}};
        d.parametroChave = QStringLiteral("p1");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = kIdHorario;
        d.gerador = QStringLiteral("GEN_ID_FO_CAD");
        d.campos = {
            {QStringLiteral("ENTRADA"), QStringLiteral("Entrada"), EditorCampo::Texto, true, kHoraMinuto, 0, 5, {}},
            {QStringLiteral("SAIDA"), QStringLiteral("Saída"), EditorCampo::Texto, true, kHoraMinuto, 0, 5, {}},
            {QStringLiteral("DURACAO"), QStringLiteral("Duração (min)"), EditorCampo::Inteiro, true, QString(), 0, 5, {}},
            {QStringLiteral("INICIO_NOTURNO"), QStringLiteral("Início"), EditorCampo::Texto, true, kHoraMinuto, 0, 5, {}},
            {QStringLiteral("FIM_NOTURNO"), QStringLiteral("Fim"), EditorCampo::Texto, true, kHoraMinuto, 0, 5, {}},
            {QStringLiteral("DURACAO_NOTURNO"), QStringLiteral("Duração noturna (min)"), EditorCampo::Inteiro, true,
             QString(), 0, 5, {}},
        };
        d.busca.sql = QStringLiteral(
            "select ID_FO_HORARIO, ENTRADA, SAIDA, DURACAO, FLEXIVEL from FO_HORARIO where id_empresa = ?");
        d.busca.titulos = {QStringLiteral("COD"), QStringLiteral("Entrada"), QStringLiteral("Saída"),
                           QStringLiteral("Duração"), QStringLiteral("Flexível")};
        d.busca.campo = QStringLiteral("ENTRADA");
        // The breaks, in the screen's own grid.
        DetalheTela intervalos;
        intervalos.tabela = QStringLiteral("FO_HORARIO_INTV");
        intervalos.sql = QStringLiteral("select * from FO_HORARIO_INTV where ID_FO_HORARIO = :ID_FO_HORARIO");
        intervalos.ligacao = {kIdHorario};
        intervalos.campoChave = QStringLiteral("ID_FO_HORARIO_INTV");
        intervalos.gerador = QStringLiteral("GEN_ID_FO_CAD_DET");
        intervalos.campos = {
            {QStringLiteral("TIPO"), QStringLiteral("Tipo de intervalo"), EditorCampo::Inteiro, true, QString()},
            {QStringLiteral("DURACAO"), QStringLiteral("Duração (min)"), EditorCampo::Inteiro, false, QString()},
            {QStringLiteral("INICIO"), QStringLiteral("Início"), EditorCampo::Texto, false, kHoraMinuto},
            {QStringLiteral("TERMINO"), QStringLiteral("Término"), EditorCampo::Texto, false, kHoraMinuto},
        };
        intervalos.grade = false;
        d.detalhes = {intervalos};
        d.tamanho = QSize(640, 560);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadHorario>(c); };
        return d;
    }();
    return d;
}

CadHorario::CadHorario(ControladorRegistro* dados)
    : RegrasRegistro(dados, DeclaracaoHorario()), intervalos_(detalhe(0)) {}

void CadHorario::Configura() {
    RegrasRegistro::Configura();
    ControladorRegistro* d = dados();
    ControladorRegistro* i = intervalos_;
    i->aoNovoRegistro = [i] {
        i->DefineValor(QStringLiteral("TIPO"), 1);
        i->DefineValor(QStringLiteral("INICIO"), QTime(0, 0));
        i->DefineValor(QStringLiteral("TERMINO"), QTime(0, 0));
    };
    i->antesDeGravar = [i] {
        if (i->valor(QStringLiteral("DURACAO")).toInt() <= 0) {
            MostraAtencao(kSemDuracao);
            return false;
        }
        return true;
    };
    // A break saved on its own and the schedule's new duration are one
    // transaction; so are a schedule and its duration.
    const auto duracao = [](QSqlDatabase db, const QVariantMap& v) { GravaDuracaoHorario(db, v.value(kIdHorario)); };
    i->naTransacaoDeGravar = duracao;
    d->naTransacaoDeGravar = duracao;
    d->aposGravar = [this] { releMestre(); };
}

void CadHorario::releMestre() {
    // The stored duration is read back (the statement reopened on the
    // schedule, a new one too); the breaks follow their schedule.
    ControladorRegistro* d = dados();
    if (d->temRegistro()) d->DefineParametro(QStringLiteral("p1"), d->valor(kIdHorario));
    d->Reabrir();
}

void CadHorario::NovoRegistro() {
    ControladorRegistro* d = dados();
    d->DefineValor(QStringLiteral("ID_EMPRESA"), pEmpresa);
    d->DefineValor(QStringLiteral("DURACAO"), 0);
    d->DefineValor(QStringLiteral("FLEXIVEL"), QStringLiteral("N"));
    d->DefineValor(QStringLiteral("INICIO_NOTURNO"), QTime(22, 0));
    d->DefineValor(QStringLiteral("FIM_NOTURNO"), QTime(5, 0));
    d->DefineValor(QStringLiteral("DURACAO_NOTURNO"), 0);
}

bool CadHorario::horasEditaveis() const {
    return !dados()->temRegistro() || dados()->valor(QStringLiteral("FLEXIVEL")).toString().trimmed() != QLatin1String("S");
}

QVariantList CadHorario::ValoresBusca() const { return {pEmpresa}; }

const std::vector<std::pair<int, QString>>& CadHorario::TiposIntervalo() {
    static const std::vector<std::pair<int, QString>> tipos = {{1, QStringLiteral("Horário fixo")},
                                                               {2, QStringLiteral("Horário variável")}};
    return tipos;
}

QString CadHorario::TextoTipoIntervalo(const QVariant& tipo) {
    if (tipo.isNull() || !tipo.isValid()) return QString();
    for (const auto& [codigo, texto] : TiposIntervalo())
        if (codigo == tipo.toInt()) return texto;
    return tipo.toString();
}

bool CadHorario::IncluirIntervalo() {
    if (!dados()->temRegistro()) return false;
    return intervalos_->Incluir();
}

bool CadHorario::AlterarIntervalo() { return intervalos_->Alterar(); }

void CadHorario::SaiDoInicio() {
    ControladorRegistro* i = intervalos_;
    if (!i->editando()) return;
    if (i->valor(QStringLiteral("TIPO")).toInt() != 1) {
        i->DefineValor(QStringLiteral("INICIO"), QTime(0, 0));
        i->DefineValor(QStringLiteral("TERMINO"), QTime(0, 0));
        return;
    }
    const QTime inicio = i->valor(QStringLiteral("INICIO")).toTime();
    if (inicio.isValid())
        i->DefineValor(QStringLiteral("TERMINO"), inicio.addSecs(60 * i->valor(QStringLiteral("DURACAO")).toInt()));
}

bool CadHorario::GravarIntervalo() {
    ControladorRegistro* i = intervalos_;
    if (!i->editando()) return false;
    SaiDoInicio();
    if (!i->Posta()) {
        i->CancelaEdicao();
        return false;
    }
    // Saved with the schedule already stored: read the new duration back.
    if (!dados()->editando()) releMestre();
    return true;
}

void CadHorario::SairIntervalo() {
    if (intervalos_->editando()) intervalos_->CancelaEdicao();
}

bool CadHorario::ExcluirIntervalo() {
    ControladorRegistro* i = intervalos_;
    if (!i->temRegistro() || i->editando()) return false;
    // A schedule still being edited writes its duration with its own save.
    if (dados()->editando()) return i->Exclui();
    const QVariant id = i->valor(QStringLiteral("ID_FO_HORARIO_INTV"));
    const QVariant horario = dados()->valor(kIdHorario);
    try {
        emTransacao(dados()->conexao(), [&] {
            executar(dados()->conexao(), QStringLiteral("delete from fo_horario_intv where id_fo_horario_intv = ?"), {id});
            GravaDuracaoHorario(dados()->conexao(), horario);
        });
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    releMestre();
    return true;
}

// ---- Grades ----------------------------------------------------------------

const DeclaracaoTela& DeclaracaoHorarioGrade() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadHorarioGrade");
        d.titulo = QStringLiteral("Turno de Horários");
        d.tabela = QStringLiteral("FO_HORARIO_GRADE");
        d.sql = QStringLiteral("select * from FO_HORARIO_GRADE where ID_FO_HORARIO_GRADE = :p1");
        d.parametros = {{QStringLiteral("p1"), -1}};
        d.parametroChave = QStringLiteral("p1");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("ID_FO_HORARIO_GRADE");
        d.gerador = QStringLiteral("GEN_ID_FO_CAD");
        d.campos = {
            {QStringLiteral("TIPO_JND"), QStringLiteral("Tipo de jornada"), EditorCampo::Lista, true, QString(), 0, 0,
             {{QStringLiteral("1"), QStringLiteral("1 - Horário diário fixo e folga fixa")},
              {QStringLiteral("2"), QStringLiteral("2 - 12 x 36")},
              {QStringLiteral("3"), QStringLiteral("3 - Horário diário fixo e folga variável")},
              {QStringLiteral("9"), QStringLiteral("9 - Demais tipos de jornada")}}},
            {QStringLiteral("RESUMO_HORARIO"), QStringLiteral("Resumo do horário"), EditorCampo::Texto, true, QString(),
             0, 30, {}},
            {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), EditorCampo::Texto, false, QString(), 0, 50, {}},
        };
        d.busca.sql = QStringLiteral(
            "select ID_FO_HORARIO_GRADE, RESUMO_HORARIO, DESCRICAO from FO_HORARIO_GRADE where id_empresa = ?");
        d.busca.titulos = {QStringLiteral("COD"), QStringLiteral("Resumo horário"), QStringLiteral("Descrição")};
        d.busca.campo = QStringLiteral("Descricao");
        // The schedule of each day, in the screen's own grid, with the
        // schedule's hours beside it.
        DetalheTela dias;
        dias.tabela = QStringLiteral("FO_HORARIO_DIAS");
        dias.sql = QStringLiteral(
            "select FO_HORARIO_DIAS.*, fo_horario.entrada, fo_horario.saida, fo_horario.duracao, fo_horario.flexivel\r\n"
            " from FO_HORARIO_DIAS\r\n inner join fo_horario on (fo_horario_dias.id_fo_horario = fo_horario.id_fo_horario)\r\n"
            " where ID_FO_HORARIO_GRADE = :ID_FO_HORARIO_GRADE\r\norder by dia");
        dias.ligacao = {QStringLiteral("ID_FO_HORARIO_GRADE")};
        dias.chave = {QStringLiteral("ID_FO_HORARIO_DIAS")};
        dias.campoChave = QStringLiteral("ID_FO_HORARIO_DIAS");
        dias.gerador = QStringLiteral("GEN_ID_FO_CAD");
        dias.somenteLeitura = {QStringLiteral("ENTRADA"), QStringLiteral("SAIDA"), QStringLiteral("DURACAO"),
                               QStringLiteral("FLEXIVEL")};
        dias.campos = {
            {QStringLiteral("DIA"), QStringLiteral("Dia"), EditorCampo::Inteiro, true, QString()},
            {QStringLiteral("ID_FO_HORARIO"), QStringLiteral("Horário"), EditorCampo::Inteiro, true, QString()},
        };
        dias.grade = false;
        d.detalhes = {dias};
        d.tamanho = QSize(700, 560);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadHorarioGrade>(c); };
        return d;
    }();
    return d;
}

CadHorarioGrade::CadHorarioGrade(ControladorRegistro* dados)
    : RegrasRegistro(dados, DeclaracaoHorarioGrade()), dias_(detalhe(0)) {}

int CadHorarioGrade::TurnoDeOrigem() const {
    bool ok = false;
    const int turno = dados()->temRegistro() ? dados()->valor(QStringLiteral("TURCOD")).toInt(&ok) : 0;
    return ok && turno > 0 ? turno : -1;
}

void CadHorarioGrade::Configura() {
    RegrasRegistro::Configura();
}

void CadHorarioGrade::NovoRegistro() { dados()->DefineValor(QStringLiteral("ID_EMPRESA"), pEmpresa); }

QVariantList CadHorarioGrade::ValoresBusca() const { return {pEmpresa}; }

QString CadHorarioGrade::ResumoHorario(const QString& flexivel, const QTime& entrada, const QTime& saida, int duracao,
                                       const QString& textoPesquisa) {
    if (flexivel.trimmed() == QLatin1String("N"))
        return QStringLiteral("De %1 às %2, duração %3 min")
            .arg(entrada.toString(QStringLiteral("HH:mm")), saida.toString(QStringLiteral("HH:mm")))
            .arg(duracao);
    if (!textoPesquisa.isEmpty()) return textoPesquisa;
    return QStringLiteral("Flexível, , duração %1 min").arg(duracao);
}

QString CadHorarioGrade::DiaSemana(int dia) {
    static const char* const nomes[] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Domingo"};
    return dia >= 1 && dia <= 7 ? QString::fromUtf8(nomes[dia - 1]) : QString();
}

QString CadHorarioGrade::resumoDoDia(int linha) const {
    const ControladorRegistro* g = dias_;
    return ResumoHorario(g->valorNaLinha(linha, QStringLiteral("FLEXIVEL")).toString(),
                         g->valorNaLinha(linha, QStringLiteral("ENTRADA")).toTime(),
                         g->valorNaLinha(linha, QStringLiteral("SAIDA")).toTime(),
                         g->valorNaLinha(linha, QStringLiteral("DURACAO")).toInt());
}

std::vector<HorarioLista> CadHorarioGrade::Horarios() const {
    std::vector<HorarioLista> r;
    QSqlQuery q = executar(dados()->conexao(),
                           QStringLiteral("select id_fo_horario, flexivel, entrada, saida, duracao from FO_HORARIO "
                                          "where id_empresa = ? order by ENTRADA"),
                           {pEmpresa});
    while (q.next())
        r.push_back({q.value(0).toInt(), ResumoHorario(q.value(1).toString(), q.value(2).toTime(), q.value(3).toTime(),
                                                       q.value(4).toInt())});
    return r;
}

bool CadHorarioGrade::painelSemanal() const { return dias_->quantidade() == 0; }

void CadHorarioGrade::releGrade() {
    ControladorRegistro* d = dados();
    if (d->editando()) return;
    if (d->temRegistro()) d->DefineParametro(QStringLiteral("p1"), d->valor(QStringLiteral("ID_FO_HORARIO_GRADE")));
    d->Reabrir();
}

// The day row's columns read from its schedule (never saved): with them the
// row shows its summary at once, also while the grade itself is in edit and
// is not read again.
void CadHorarioGrade::copiaHorario(const QVariant& horario) {
    QSqlQuery q = executar(dados()->conexao(),
                           QStringLiteral("select entrada, saida, duracao, flexivel from FO_HORARIO "
                                          "where id_fo_horario = ?"),
                           {horario});
    if (!q.next()) return;
    dias_->DefineValor(QStringLiteral("ENTRADA"), q.value(0));
    dias_->DefineValor(QStringLiteral("SAIDA"), q.value(1));
    dias_->DefineValor(QStringLiteral("DURACAO"), q.value(2));
    dias_->DefineValor(QStringLiteral("FLEXIVEL"), q.value(3));
}

bool CadHorarioGrade::GravaSemana(const std::array<bool, 7>& marcados, const QVariant& horario) {
    if (horario.isNull() || !horario.isValid() || horario.toInt() <= 0) {
        MostraAtencao(kSemHorario);
        return false;
    }
    if (!dados()->temRegistro()) return false;
    if (dias_->editando()) dias_->CancelaEdicao();
    for (int dia = 1; dia <= 7; ++dia) {
        if (!marcados[size_t(dia - 1)]) continue;
        if (!dias_->Incluir()) return false;
        dias_->DefineValor(QStringLiteral("DIA"), dia);
        dias_->DefineValor(QStringLiteral("ID_FO_HORARIO"), horario);
        copiaHorario(horario);
        if (!dias_->Posta()) {
            dias_->CancelaEdicao();
            return false;
        }
    }
    releGrade();
    return true;
}

bool CadHorarioGrade::GravaDia(bool novo, const QVariant& dia, const QVariant& horario) {
    if (dia.isNull() || !dia.isValid() || dia.toInt() < 1 || dia.toInt() > 8 || horario.isNull() ||
        !horario.isValid() || horario.toInt() <= 0) {
        MostraAtencao(kSemDiaHorario);
        return false;
    }
    if (!dados()->temRegistro()) return false;
    if (!dias_->editando() && !(novo ? dias_->Incluir() : dias_->Edita())) return false;
    dias_->DefineValor(QStringLiteral("DIA"), dia);
    dias_->DefineValor(QStringLiteral("ID_FO_HORARIO"), horario);
    copiaHorario(horario);
    if (!dias_->Posta()) return false;
    releGrade();
    return true;
}

void CadHorarioGrade::EntraDescricao() {
    ControladorRegistro* d = dados();
    if (!d->editando()) return;
    if (d->valor(QStringLiteral("DESCRICAO")).toString().trimmed().isEmpty())
        d->DefineValor(QStringLiteral("DESCRICAO"), d->valor(QStringLiteral("RESUMO_HORARIO")));
}

}  // namespace zorv
