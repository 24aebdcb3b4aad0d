#!/usr/bin/env python3
"""Local imitation of the government's eSocial batch send and batch query
web services, for the tests. Standard library only.

    imitacao_esocial.py --pki PASTA --schemas PASTA --porta-arquivo ARQ
                        [--modo oraculo|rapido] [--roteiro ARQ.json]
                        [--captura PASTA] [--aguardar K] [--vida-maxima S]

It listens on 127.0.0.1 with an ephemeral port (written to --porta-arquivo,
with the address table beside it as enderecos.ini), over TLS 1.2 or later
with servidor.pem of the test PKI, and requires a client certificate issued
by the test CA. See README.md for the scenarios, codes and texts.
"""

import argparse
import base64
import datetime as dt
import hashlib
import json
import os
import re
import shutil
import signal
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import xml.parsers.expat
import xml.etree.ElementTree as ET
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qsl, urlsplit

RAIZ = "http://www.esocial.gov.br"
NS_SOAP = "http://schemas.xmlsoap.org/soap/envelope/"
NS_LOTE = RAIZ + "/schema/lote/eventos/envio/v1_1_1"
NS_CONSULTA = RAIZ + "/schema/lote/eventos/envio/consulta/retornoProcessamento/v1_0_0"
NS_SERVICO_ENVIO = RAIZ + "/servicos/empregador/lote/eventos/envio/v1_1_0"
NS_SERVICO_CONSULTA = RAIZ + "/servicos/empregador/lote/eventos/envio/consulta/retornoProcessamento/v1_1_0"
NS_RET_ENVIO = RAIZ + "/schema/lote/eventos/envio/retornoEnvio/v1_1_0"
NS_RET_PROC = RAIZ + "/schema/lote/eventos/envio/retornoProcessamento/v1_3_0"
NS_RET_EVENTO = RAIZ + "/schema/evt/retornoEvento/v1_2_0"
NS_BASES_TRAB = RAIZ + "/schema/evt/evtBasesTrab/v02_04_02"

ACAO_ENVIO = NS_SERVICO_ENVIO + "/ServicoEnviarLoteEventos/EnviarLoteEventos"
ACAO_CONSULTA = NS_SERVICO_CONSULTA + "/ServicoConsultarLoteEventos/ConsultarLoteEventos"

CAMINHO_ENVIO = "/servicos/empregador/enviarloteeventos/WsEnviarLoteEventos.svc"
CAMINHO_CONSULTA = "/servicos/empregador/consultarloteeventos/WsConsultarLoteEventos.svc"

# Path prefix -> (environment code, paths served). Restricted production has
# one "host" for both calls; production has one for the send and another for
# the query.
PREFIXOS = {
    "/producaorestrita": (2, ("envio", "consulta")),
    "/producao/envio": (1, ("envio",)),
    "/producao/consulta": (1, ("consulta",)),
}

VERSAO_RECEPCAO = "1.5.0"
VERSAO_PROCESSAMENTO = "2.4.0"
MAX_EVENTOS = 50
MAX_DORMIR = 120.0
DECLARACAO = b'<?xml version="1.0" encoding="UTF-8"?>'

# Event root element -> (event type, batch group)
TIPOS = {
    "evtInfoEmpregador": ("S-1000", 1), "evtTabEstab": ("S-1005", 1),
    "evtTabRubrica": ("S-1010", 1), "evtTabLotacao": ("S-1020", 1),
    "evtTabCargo": ("S-1030", 1), "evtTabCarreira": ("S-1035", 1),
    "evtTabFuncao": ("S-1040", 1), "evtTabHorTur": ("S-1050", 1),
    "evtAdmPrelim": ("S-2190", 2), "evtAdmissao": ("S-2200", 2),
    "evtAltCadastral": ("S-2205", 2), "evtAltContratual": ("S-2206", 2),
}

# Occurrence codes of the imitation (README.md). 170 is the government's
# duplicity code.
OC_DUPLICIDADE = 170
OC_SCHEMA_LOTE = 9001
OC_SCHEMA_EVENTO = 9002
OC_ASSINATURA = 9003
OC_EXCESSO = 9004
OC_ID_REPETIDO = 9005
OC_EMPREGADOR_LOTE = 9006
OC_AMBIENTE = 9007
OC_GRUPO = 9008
OC_TIPO_DESCONHECIDO = 9009
OC_EVENTO_ILEGIVEL = 9010
OC_CODIGO_AUSENTE = 9020
OC_SEM_EMPREGADOR = 9021
OC_ADMISSAO_REPETIDA = 9022
OC_TRABALHADOR_DESCONHECIDO = 9023
OC_REMOVIDO = 9030
OC_RECUSA_ROTEIRO = 9040
OC_ADVERTENCIA_ROTEIRO = 9041
OC_PROTOCOLO_DESCONHECIDO = 9050
OC_LOTE_CONSULTA = 9051
OC_LOTE_ENVIO = 9060

NOME_REMOCAO = "RemoverEmpregadorDaBaseDeDadosDaProducaoRestrita"


def esc(t):
    return (str(t).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;"))


def agora():
    return dt.datetime.now().strftime("%Y-%m-%dT%H:%M:%S")


def local(tag):
    return tag.rsplit("}", 1)[-1]


def filho(e, nome):
    if e is None:
        return None
    for c in e:
        if local(c.tag) == nome:
            return c
    return None


def achar(e, caminho):
    for nome in caminho.split("/"):
        e = filho(e, nome)
    return e


def texto(e, caminho):
    x = achar(e, caminho)
    return (x.text or "").strip() if x is not None else ""


def intervalos(dados):
    """Byte ranges of every element: list of (depth, name, start, end, attrs),
    so that signed events can be cut out of the batch byte for byte."""
    p = xml.parsers.expat.ParserCreate()
    pilha, saida = [], []

    def ini(nome, attrs):
        pilha.append((nome, p.CurrentByteIndex, attrs))

    def fim(nome):
        n, i, attrs = pilha.pop()
        j = p.CurrentByteIndex
        f = dados.index(b">", j) + 1
        saida.append((len(pilha), n.split(":")[-1], i, f, attrs))

    p.StartElementHandler = ini
    p.EndElementHandler = fim
    p.Parse(dados, True)
    saida.sort(key=lambda x: x[2])
    return saida


def ocorrencia_lote(codigo, descricao, tipo=1, localizacao=None):
    return {"codigo": int(codigo), "descricao": descricao, "tipo": int(tipo), "localizacao": localizacao}


def xml_ocorrencias_lote(ocs):
    if not ocs:
        return ""
    s = "<ocorrencias>"
    for o in ocs:
        s += "<ocorrencia><codigo>%d</codigo><descricao>%s</descricao><tipo>%d</tipo>" % (
            o["codigo"], esc(o["descricao"]), o["tipo"])
        if o.get("localizacao"):
            s += "<localizacao>%s</localizacao>" % esc(o["localizacao"])
        s += "</ocorrencia>"
    return s + "</ocorrencias>"


def xml_ocorrencias_evento(ocs):
    # The event return orders its occurrence fields differently.
    if not ocs:
        return ""
    s = "<ocorrencias>"
    for o in ocs:
        s += "<ocorrencia><tipo>%d</tipo><codigo>%d</codigo><descricao>%s</descricao>" % (
            o["tipo"], o["codigo"], esc(o["descricao"]))
        if o.get("localizacao"):
            s += "<localizacao>%s</localizacao>" % esc(o["localizacao"])
        s += "</ocorrencia>"
    return s + "</ocorrencias>"


class Falha(Exception):
    """A request that breaks the wire contract: HTTP 500 with a SOAP fault."""


# ---------------------------------------------------------------- scenario


class Roteiro:
    """The scenario of one request: the JSON script file (read at every
    request) overlaid by the URL's query string. Counted options ("vezes")
    are consumed per version of the script file."""

    def __init__(self, caminho):
        self.caminho = caminho
        self.versao = None
        self.consumo = {}
        self.trava = threading.Lock()

    def ler(self, consulta_url):
        dados = {}
        if self.caminho and os.path.exists(self.caminho):
            with open(self.caminho, "rb") as f:
                bruto = f.read()
            marca = (os.stat(self.caminho).st_mtime_ns, hashlib.sha256(bruto).hexdigest())
            with self.trava:
                if marca != self.versao:
                    self.versao, self.consumo = marca, {}
            if bruto.strip():
                dados = json.loads(bruto.decode("utf-8"))
        for k, v in parse_qsl(consulta_url):
            dados[k] = self._valor(v)
        return dados

    @staticmethod
    def _valor(v):
        if re.fullmatch(r"-?\d+", v):
            return int(v)
        if re.fullmatch(r"-?\d+\.\d+", v):
            return float(v)
        return {"true": True, "false": False}.get(v, v)

    def consumir(self, dados, chave, servico):
        """Whether the counted option `chave` applies to this request of
        `servico` ("envio" or "consulta"); consumes one use when it does."""
        v = dados.get(chave)
        if v in (None, False, 0):
            return None
        if not isinstance(v, dict):
            v = {"vezes": v if isinstance(v, int) and not isinstance(v, bool) else 1}
        em = v.get("em", "ambos")
        if em not in ("ambos", servico):
            return None
        vezes = int(v.get("vezes", 1))
        with self.trava:
            usados = self.consumo.get(chave, 0)
            if usados >= vezes:
                return None
            self.consumo[chave] = usados + 1
        return v


def casa(seletor, ev):
    for k in ("tipo", "codigo", "cpf", "id", "matricula"):
        if k in seletor and str(seletor[k]) != str(ev.get(k) or ""):
            return False
    return True


# ---------------------------------------------------------------- state


class Estado:
    def __init__(self):
        self.trava = threading.Lock()
        self.seq_protocolo = 0
        self.seq_recibo = 0
        self.seq_retorno = 0
        self.empregadores = {}   # (employer, environment) -> dict
        self.lotes = {}          # protocol -> batch
        self.processados = {}    # event Id -> first result

    def empregador(self, chave):
        return self.empregadores.setdefault(chave, {"s1000": False, "tabelas": {}, "trabalhadores": {}})


# ---------------------------------------------------------------- service


class Imitacao:
    def __init__(self, args):
        self.args = args
        self.estado = Estado()
        self.roteiro = Roteiro(args.roteiro)
        self.schemas = args.schemas
        self.ca = os.path.join(args.pki, "ca.pem")
        self.seq_captura = 0
        self.trava_captura = threading.Lock()
        self.dir_temp = tempfile.mkdtemp(prefix="imitacao_esocial_")

    # -------- command-line oracles

    def _arquivo(self, dados):
        fd, nome = tempfile.mkstemp(suffix=".xml", dir=self.dir_temp)
        with os.fdopen(fd, "wb") as f:
            f.write(dados)
        return nome

    def _oraculo(self, comando):
        try:
            r = subprocess.run(comando, capture_output=True, timeout=60)
        except subprocess.TimeoutExpired:
            return False, "tempo esgotado"
        saida = (r.stdout + r.stderr).decode("utf-8", "replace").strip()
        return r.returncode == 0, saida

    def validar_schema(self, dados, schema):
        arq = self._arquivo(dados)
        try:
            ok, msg = self._oraculo(["xmllint", "--noout", "--nonet", "--schema",
                                     os.path.join(self.schemas, schema), arq])
        finally:
            os.unlink(arq)
        linhas = [l for l in msg.splitlines() if "validates" not in l and "fails to validate" not in l]
        return ok, " ".join(linhas).replace(arq, "evento")[:1500]

    def verificar_assinatura(self, dados):
        arq = self._arquivo(dados)
        try:
            ok, msg = self._oraculo(["xmlsec1", "--verify", "--trusted-pem", self.ca, arq])
        finally:
            os.unlink(arq)
        return ok, msg.replace(arq, "evento")[-600:]

    # -------- requests

    def atender(self, servico, ambiente, corpo, cabecalhos, roteiro):
        """Checks the request and answers it: (kind, inner eSocial text)."""
        self._verificar_pedido(servico, corpo, cabecalhos)
        if servico == "envio":
            return self._enviar(ambiente, corpo, roteiro)
        return self._consultar(ambiente, corpo, roteiro)

    def _verificar_pedido(self, servico, corpo, cab):
        tipo = cab.get("Content-Type", "")
        if not tipo.startswith("text/xml"):
            raise Falha("Content-Type deve começar com text/xml; recebido: %s" % tipo)
        acao = ACAO_ENVIO if servico == "envio" else ACAO_CONSULTA
        if cab.get("SOAPAction") != '"%s"' % acao:
            raise Falha("SOAPAction inválida: %s" % cab.get("SOAPAction"))
        if servico == "consulta" and not corpo.startswith(DECLARACAO):
            raise Falha("A consulta deve começar com a declaração XML em UTF-8.")
        if servico == "envio" and corpo.lstrip().startswith(b"<?xml"):
            raise Falha("O envio do lote não leva declaração XML.")
        try:
            raiz = ET.fromstring(corpo)
        except ET.ParseError as e:
            raise Falha("Envelope mal formado: %s" % e)
        metodo = "EnviarLoteEventos" if servico == "envio" else "ConsultarLoteEventos"
        esperado = [("{%s}Envelope" % NS_SOAP,), ("{%s}Body" % NS_SOAP,),
                    ("{%s}%s" % (NS_LOTE, metodo),), ("{%s}loteEventos" % NS_LOTE,)]
        e = raiz
        if e.tag != esperado[0][0]:
            raise Falha("Elemento raiz deve ser soap:Envelope; recebido: %s" % e.tag)
        for (tag,) in esperado[1:]:
            filhos = list(e)
            if len(filhos) != 1 or filhos[0].tag != tag:
                raise Falha("Esperado %s dentro de %s." % (tag, e.tag))
            e = filhos[0]
        filhos = list(e)
        ns = NS_LOTE if servico == "envio" else NS_CONSULTA
        if len(filhos) != 1 or filhos[0].tag != "{%s}eSocial" % ns:
            raise Falha("Esperado eSocial (%s) dentro de v1:loteEventos." % ns)

    @staticmethod
    def _lote_bruto(corpo):
        for prof, nome, i, f, attrs in intervalos(corpo):
            if prof == 4 and nome == "eSocial":
                return corpo[i:f]
        raise Falha("Lote ausente.")

    # -------- send

    def _enviar(self, ambiente, corpo, roteiro):
        lote = self._lote_bruto(corpo)
        raiz = ET.fromstring(lote)
        env = filho(raiz, "envioLoteEventos")
        ide_emp = (texto(env, "ideEmpregador/tpInsc"), texto(env, "ideEmpregador/nrInsc"))
        ide_tra = (texto(env, "ideTransmissor/tpInsc"), texto(env, "ideTransmissor/nrInsc"))
        fixo = roteiro.get("ocorrencias_lote")
        if fixo:
            ocs = [ocorrencia_lote(OC_LOTE_ENVIO + n, "Ocorrência %d do lote recusado pelo roteiro." % (n + 1),
                                   1, "/eSocial/envioLoteEventos") for n in range(int(fixo))]
            return self._ret_envio(ide_emp, ide_tra, 401, "Lote incorreto.", ocs, None)

        ocs = []
        if self.args.modo == "oraculo":
            ok, msg = self.validar_schema(lote, "EnvioLoteEventos-v1_1_1.xsd")
            if not ok:
                ocs.append(ocorrencia_lote(OC_SCHEMA_LOTE, "Lote inválido pelo schema: " + msg, 1,
                                           "/eSocial/envioLoteEventos"))
        eventos = []
        for prof, nome, i, f, attrs in intervalos(lote):
            if prof == 3 and nome == "evento":
                eventos.append({"id": attrs.get("Id", ""), "ini": i, "fim": f})
        for ev in eventos:
            for prof, nome, i, f, attrs in intervalos(lote[ev["ini"]:ev["fim"]]):
                if prof == 1:
                    ev["bruto"] = lote[ev["ini"] + i:ev["ini"] + f]
                    break
        if len(eventos) > MAX_EVENTOS:
            ocs.append(ocorrencia_lote(OC_EXCESSO, "O lote tem %d eventos; o máximo é %d." % (len(eventos), MAX_EVENTOS),
                                       1, "/eSocial/envioLoteEventos/eventos"))
        vistos = set()
        try:
            grupo = int(env.get("grupo", "0"))
        except ValueError:
            grupo = 0
        for ev in eventos:
            loc = "/eSocial/envioLoteEventos/eventos/evento[@Id='%s']" % ev["id"]
            ev["loc"] = loc
            if ev["id"] in vistos:
                ocs.append(ocorrencia_lote(OC_ID_REPETIDO, "Identificador de evento repetido no lote.", 1, loc))
            vistos.add(ev["id"])
            bruto = ev.get("bruto")
            try:
                doc = ET.fromstring(bruto)
                evt = list(doc)[0]
            except Exception:
                ocs.append(ocorrencia_lote(OC_EVENTO_ILEGIVEL, "Evento ilegível.", 1, loc))
                continue
            nome = local(evt.tag)
            ev["doc"], ev["evt"], ev["nome"] = doc, evt, nome
            if nome not in TIPOS:
                ocs.append(ocorrencia_lote(OC_TIPO_DESCONHECIDO, "Tipo de evento não tratado: %s." % nome, 1, loc))
                continue
            ev["tipo"], grupo_ev = TIPOS[nome]
            if self.args.modo == "oraculo":
                ok, msg = self.validar_schema(bruto, nome + ".xsd")
                if not ok:
                    ocs.append(ocorrencia_lote(OC_SCHEMA_EVENTO, "Evento inválido pelo schema: " + msg, 1, loc))
                ok, msg = self.verificar_assinatura(bruto)
                if not ok:
                    ocs.append(ocorrencia_lote(OC_ASSINATURA, "Assinatura inválida: " + msg, 1, loc))
            emp = (texto(evt, "ideEmpregador/tpInsc"), texto(evt, "ideEmpregador/nrInsc"))
            if emp != ide_emp:
                ocs.append(ocorrencia_lote(OC_EMPREGADOR_LOTE,
                                           "O empregador do evento difere do empregador do lote.", 1, loc))
            tp_amb = texto(evt, "ideEvento/tpAmb")
            if not roteiro.get("qualquer_tpamb") and tp_amb != str(ambiente):
                ocs.append(ocorrencia_lote(OC_AMBIENTE, "O ambiente do evento (tpAmb %s) difere do ambiente "
                                           "do endereço (%d)." % (tp_amb, ambiente), 1, loc))
            if grupo_ev != grupo:
                ocs.append(ocorrencia_lote(OC_GRUPO, "O evento %s pertence ao grupo %d; o lote é do grupo %d."
                                           % (ev["tipo"], grupo_ev, grupo), 1, loc))
        if ocs:
            return self._ret_envio(ide_emp, ide_tra, 401, "Lote incorreto.", ocs, None)

        with self.estado.trava:
            st = self.estado
            st.seq_protocolo += 1
            protocolo = "1.%d.%019d" % (ambiente, st.seq_protocolo)
            recepcao = agora()
            resultados = [self._processar(ev, ide_emp, ambiente, protocolo, recepcao, roteiro) for ev in eventos]
            st.lotes[protocolo] = {"ambiente": ambiente, "ide_emp": ide_emp, "ide_tra": ide_tra,
                                   "recepcao": recepcao, "eventos": resultados, "consultas": 0}
        return self._ret_envio(ide_emp, ide_tra, 201, "Lote recebido com sucesso.", [],
                               (recepcao, protocolo))

    def _ret_envio(self, ide_emp, ide_tra, cd, desc, ocs, dados):
        s = '<eSocial xmlns="%s"><retornoEnvioLoteEventos>' % NS_RET_ENVIO
        s += "<ideEmpregador><tpInsc>%s</tpInsc><nrInsc>%s</nrInsc></ideEmpregador>" % (
            esc(ide_emp[0] or "1"), esc(ide_emp[1]))
        s += "<ideTransmissor><tpInsc>%s</tpInsc><nrInsc>%s</nrInsc></ideTransmissor>" % (
            esc(ide_tra[0] or "1"), esc(ide_tra[1]))
        s += "<status><cdResposta>%d</cdResposta><descResposta>%s</descResposta>%s</status>" % (
            cd, esc(desc), xml_ocorrencias_lote(ocs))
        if dados:
            s += ("<dadosRecepcaoLote><dhRecepcao>%s</dhRecepcao><versaoAplicativoRecepcao>%s"
                  "</versaoAplicativoRecepcao><protocoloEnvio>%s</protocoloEnvio></dadosRecepcaoLote>"
                  % (dados[0], VERSAO_RECEPCAO, dados[1]))
        return "envio", s + "</retornoEnvioLoteEventos></eSocial>"

    # -------- processing of one event (state lock held)

    def _dados_evento(self, ev):
        evt, nome = ev["evt"], ev["nome"]
        ev["codigo"] = ""
        ev["modo"] = ""
        info = None
        for c in evt:
            if local(c.tag).startswith("info") and nome.startswith(("evtTab", "evtInfo")):
                info = c
        if info is not None:
            for modo in ("inclusao", "alteracao", "exclusao"):
                m = filho(info, modo)
                if m is not None:
                    ev["modo"] = modo
                    ide = next((c for c in m if local(c.tag).startswith("ide")), None)
                    if ide is not None and nome != "evtInfoEmpregador":
                        ev["codigo"] = "|".join((c.text or "").strip() for c in ide
                                                if local(c.tag) not in ("iniValid", "fimValid"))
                    ev["nmRazao"] = texto(m, "infoCadastro/nmRazao")
        caminhos_cpf = {"evtAdmissao": "trabalhador/cpfTrab", "evtAdmPrelim": "infoRegPrelim/cpfTrab",
                        "evtAltCadastral": "ideTrabalhador/cpfTrab", "evtAltContratual": "ideVinculo/cpfTrab"}
        ev["cpf"] = texto(evt, caminhos_cpf[nome]) if nome in caminhos_cpf else ""
        caminhos_mat = {"evtAdmissao": "vinculo/matricula", "evtAltContratual": "ideVinculo/matricula"}
        ev["matricula"] = texto(evt, caminhos_mat[nome]) if nome in caminhos_mat else ""

    def _regras(self, ev, emp, ambiente):
        """Applies the event to the employer state; returns the refusal
        occurrences (empty when accepted) and a note for a removal."""
        tipo, modo, cod = ev["tipo"], ev["modo"], ev["codigo"]
        if tipo == "S-1000":
            if (modo == "inclusao" and ev.get("nmRazao") == NOME_REMOCAO and ambiente == 2
                    and texto(ev["evt"], "ideEvento/tpAmb") == "2"):
                emp.update({"s1000": False, "tabelas": {}, "trabalhadores": {}})
                return [], ocorrencia_lote(OC_REMOVIDO, "Empregador removido da base de dados da produção restrita.", 2)
            if modo == "inclusao" and emp["s1000"]:
                return [ocorrencia_lote(OC_DUPLICIDADE, "Já existe informação do empregador cadastrada.")], None
            if modo in ("alteracao", "exclusao") and not emp["s1000"]:
                return [ocorrencia_lote(OC_CODIGO_AUSENTE, "Não há informação do empregador a alterar ou excluir.")], None
            emp["s1000"] = modo != "exclusao"
            return [], None
        if not emp["s1000"]:
            return [ocorrencia_lote(OC_SEM_EMPREGADOR, "Empregador sem o evento S-1000 cadastrado.")], None
        if ev["nome"].startswith("evtTab"):
            codigos = emp["tabelas"].setdefault(tipo, set())
            if modo == "inclusao":
                if cod in codigos:
                    return [ocorrencia_lote(OC_DUPLICIDADE, "Código %s já cadastrado na tabela %s." % (cod, tipo))], None
                codigos.add(cod)
            elif cod not in codigos:
                return [ocorrencia_lote(OC_CODIGO_AUSENTE, "Código %s inexistente na tabela %s." % (cod, tipo))], None
            elif modo == "exclusao":
                codigos.discard(cod)
            return [], None
        trab = emp["trabalhadores"]
        if tipo == "S-2200":
            if ev["cpf"] in trab:
                return [ocorrencia_lote(OC_ADMISSAO_REPETIDA, "Já existe admissão para o CPF %s." % ev["cpf"])], None
            trab[ev["cpf"]] = ev["matricula"]
        elif tipo in ("S-2205", "S-2206"):
            if ev["cpf"] not in trab:
                return [ocorrencia_lote(OC_TRABALHADOR_DESCONHECIDO, "Trabalhador de CPF %s não encontrado." % ev["cpf"])], None
            if tipo == "S-2206" and trab[ev["cpf"]] != ev["matricula"]:
                return [ocorrencia_lote(OC_TRABALHADOR_DESCONHECIDO,
                                        "Matrícula %s não encontrada para o CPF %s." % (ev["matricula"], ev["cpf"]))], None
        return [], None

    def _processar(self, ev, ide_emp, ambiente, protocolo, recepcao, roteiro):
        st = self.estado
        anterior = st.processados.get(ev["id"])
        if anterior is not None:
            return dict(anterior, duplicado=True)
        self._dados_evento(ev)
        emp = st.empregador((ide_emp[0], ide_emp[1], ambiente))
        recusas = []
        for r in roteiro.get("recusar", []) or []:
            if casa(r, ev):
                recusas.append(ocorrencia_lote(r.get("ocorrencia", OC_RECUSA_ROTEIRO),
                                               r.get("descricao", "Evento recusado pelo roteiro de teste.")))
        aviso = None
        if not recusas:
            recusas, aviso = self._regras(ev, emp, ambiente)
        ocs_ret, cd, desc = [], 201, "Sucesso."
        if recusas:
            cd, desc = 401, "Evento com erro."
            ocs_ret = [dict(o, tipo=1) for o in recusas]
        else:
            if aviso:
                ocs_ret.append(aviso)
            for a in roteiro.get("advertir", []) or []:
                if casa(a, ev):
                    oc = ocorrencia_lote(a.get("ocorrencia", OC_ADVERTENCIA_ROTEIRO),
                                         a.get("descricao", "Advertência do roteiro de teste."), 2)
                    ocs_ret.append(oc)
                    if str(a.get("modo", "ocorrencia")) == "202":
                        cd, desc = 202, "Sucesso com advertências."
        recibo = None
        if cd in (201, 202):
            st.seq_recibo += 1
            recibo = ("1.%d.%019d" % (ambiente, st.seq_recibo),
                      base64.b64encode(hashlib.sha256(ev["bruto"]).digest()).decode())
        st.seq_retorno += 1
        id_ret = "ID1%s%s%05d" % (ide_emp[1].ljust(14, "0")[:14], dt.datetime.now().strftime("%Y%m%d%H%M%S"),
                                  st.seq_retorno % 100000)
        s = '<eSocial xmlns="%s"><retornoEvento Id="%s">' % (NS_RET_EVENTO, id_ret)
        s += "<ideEmpregador><tpInsc>%s</tpInsc><nrInsc>%s</nrInsc></ideEmpregador>" % (esc(ide_emp[0]), esc(ide_emp[1]))
        s += ("<recepcao><tpAmb>%d</tpAmb><dhRecepcao>%s</dhRecepcao><versaoAppRecepcao>%s</versaoAppRecepcao>"
              "<protocoloEnvioLote>%s</protocoloEnvioLote></recepcao>" % (ambiente, recepcao, VERSAO_RECEPCAO, protocolo))
        s += ("<processamento><cdResposta>%d</cdResposta><descResposta>%s</descResposta>"
              "<versaoAppProcessamento>%s</versaoAppProcessamento><dhProcessamento>%s</dhProcessamento>%s"
              "</processamento>" % (cd, esc(desc), VERSAO_PROCESSAMENTO, agora(), xml_ocorrencias_evento(ocs_ret)))
        if recibo:
            s += "<recibo><nrRecibo>%s</nrRecibo><hash>%s</hash></recibo>" % recibo
        s += "</retornoEvento></eSocial>"
        tots = []
        for t in roteiro.get("totalizador", []) or []:
            if casa(t, ev) and recibo:
                tipo_tot = t.get("tipo_tot", "S5001")
                tots.append((tipo_tot, '<eSocial xmlns="%s"><evtBasesTrab Id="%s"/></eSocial>' % (NS_BASES_TRAB, id_ret)))
        resultado = {"id": ev["id"], "xml": s, "tot": tots, "duplicado": False}
        st.processados[ev["id"]] = resultado
        return resultado

    # -------- query

    def _consultar(self, ambiente, corpo, roteiro):
        raiz = ET.fromstring(self._consulta_bruta(corpo))
        protocolo = texto(raiz, "consultaLoteEventos/protocoloEnvio")
        fixo = roteiro.get("consulta_lote")
        if isinstance(fixo, dict) and "vezes" in fixo:
            fixo = self.roteiro.consumir(roteiro, "consulta_lote", "consulta")
        elif isinstance(fixo, int) and not isinstance(fixo, bool):
            fixo = {"codigo": fixo}
        with self.estado.trava:
            lote = self.estado.lotes.get(protocolo)
            if lote is None or lote["ambiente"] != ambiente:
                oc = ocorrencia_lote(OC_PROTOCOLO_DESCONHECIDO, "Protocolo desconhecido: %s." % protocolo, 1,
                                     "/eSocial/consultaLoteEventos/protocoloEnvio")
                return self._ret_consulta(None, protocolo, 501, "Solicitação de consulta incorreta.", [oc])
            if fixo:
                cd = int(fixo.get("codigo", 301))
                desc = {301: "Erro no servidor do eSocial.", 402: "Lote incorreto - schema inválido."}.get(
                    cd, "Lote com erro.")
                ocs = fixo.get("ocorrencias") or [{"descricao": desc + " (roteiro de teste)"}]
                ocs = [ocorrencia_lote(o.get("codigo", OC_LOTE_CONSULTA), o.get("descricao", desc),
                                       o.get("tipo", 1), o.get("localizacao")) for o in ocs]
                return self._ret_consulta(lote, protocolo, cd, desc, ocs)
            aguardar = int(roteiro.get("aguardar", self.args.aguardar))
            lote["consultas"] += 1
            if lote["consultas"] <= aguardar:
                return self._ret_consulta(lote, protocolo, 101, "Lote Aguardando Processamento", [], espera=True)
            return self._ret_consulta(lote, protocolo, 201, "Lote processado com sucesso.", [], eventos=True)

    @staticmethod
    def _consulta_bruta(corpo):
        for prof, nome, i, f, attrs in intervalos(corpo):
            if prof == 4 and nome == "eSocial":
                return corpo[i:f]
        raise Falha("Consulta ausente.")

    def _ret_consulta(self, lote, protocolo, cd, desc, ocs, espera=False, eventos=False):
        s = '<eSocial xmlns="%s"><retornoProcessamentoLoteEventos>' % NS_RET_PROC
        if lote:
            s += "<ideEmpregador><tpInsc>%s</tpInsc><nrInsc>%s</nrInsc></ideEmpregador>" % tuple(map(esc, lote["ide_emp"]))
            s += "<ideTransmissor><tpInsc>%s</tpInsc><nrInsc>%s</nrInsc></ideTransmissor>" % tuple(map(esc, lote["ide_tra"]))
        s += "<status><cdResposta>%d</cdResposta><descResposta>%s</descResposta>" % (cd, esc(desc))
        if espera:
            s += "<tempoEstimadoConclusao>%d</tempoEstimadoConclusao>" % 30
        s += xml_ocorrencias_lote(ocs) + "</status>"
        if lote:
            s += ("<dadosRecepcaoLote><dhRecepcao>%s</dhRecepcao><versaoAplicativoRecepcao>%s</versaoAplicativoRecepcao>"
                  "<protocoloEnvio>%s</protocoloEnvio></dadosRecepcaoLote>" % (lote["recepcao"], VERSAO_RECEPCAO, protocolo))
        if eventos:
            s += ("<dadosProcessamentoLote><versaoAplicativoProcessamentoLote>%s</versaoAplicativoProcessamentoLote>"
                  "</dadosProcessamentoLote>" % VERSAO_PROCESSAMENTO)
            if lote["eventos"]:
                s += "<retornoEventos>"
                for r in lote["eventos"]:
                    s += '<evento Id="%s"%s><retornoEvento>%s</retornoEvento>' % (
                        esc(r["id"]), ' evtDupl="true"' if r["duplicado"] else "", r["xml"])
                    for tipo_tot, x in r["tot"]:
                        s += '<tot tipo="%s">%s</tot>' % (esc(tipo_tot), x)
                    s += "</evento>"
                s += "</retornoEventos>"
        return "consulta", s + "</retornoProcessamentoLoteEventos></eSocial>"


# ---------------------------------------------------------------- SOAP


def envelope_resposta(servico, conteudo, roteiro):
    metodo = "EnviarLoteEventos" if servico == "envio" else "ConsultarLoteEventos"
    ns = NS_SERVICO_ENVIO if servico == "envio" else NS_SERVICO_CONSULTA
    forma = roteiro.get("resultado", "")
    interno = esc(conteudo) if forma == "escapado" else conteudo
    if forma == "ns2":
        corpo = '<ns2:%sResponse xmlns:ns2="%s"><ns2:%sResult>%s</ns2:%sResult></ns2:%sResponse>' % (
            metodo, ns, metodo, interno, metodo, metodo)
    else:
        corpo = '<%sResponse xmlns="%s"><%sResult>%s</%sResult></%sResponse>' % (
            metodo, ns, metodo, interno, metodo, metodo)
    return ('<?xml version="1.0" encoding="utf-8"?><s:Envelope xmlns:s="%s"><s:Body>%s</s:Body></s:Envelope>'
            % (NS_SOAP, corpo)).encode("utf-8")


def envelope_vazio():
    return ('<?xml version="1.0" encoding="utf-8"?><s:Envelope xmlns:s="%s"><s:Body></s:Body></s:Envelope>'
            % NS_SOAP).encode("utf-8")


def envelope_falha(texto_falha, codigo="soap:Client"):
    return ('<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="%s"><soap:Body><soap:Fault>'
            "<faultcode>%s</faultcode><faultstring>%s</faultstring></soap:Fault></soap:Body></soap:Envelope>"
            % (NS_SOAP, codigo, esc(texto_falha))).encode("utf-8")


def sujeito(cert):
    if not cert:
        return ""
    partes = []
    for rdn in cert.get("subject", ()):
        for k, v in rdn:
            nomes = {"countryName": "C", "organizationName": "O", "organizationalUnitName": "OU",
                     "commonName": "CN"}
            partes.append("%s=%s" % (nomes.get(k, k), v))
    return ",".join(partes)


def carimbo():
    return dt.datetime.now().isoformat(timespec="microseconds")


class Tratador(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "ImitacaoESocial/1.0"

    def log_message(self, formato, *args):
        pass

    def do_GET(self):
        if urlsplit(self.path).path == "/pronto":
            # The readiness probe of the test fixture: answered at once, never
            # captured, so that no test counts it.
            corpo = b"pronto"
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(corpo)))
            self.end_headers()
            self.wfile.write(corpo)
            return
        self._atender("GET")

    def do_POST(self):
        self._atender("POST")

    def _rota(self):
        url = urlsplit(self.path)
        for prefixo, (ambiente, servicos) in PREFIXOS.items():
            for servico, caminho in (("envio", CAMINHO_ENVIO), ("consulta", CAMINHO_CONSULTA)):
                if servico in servicos and url.path == prefixo + caminho:
                    return servico, ambiente, url.query
        return None, None, url.query

    def _atender(self, metodo):
        imit = self.server.imitacao
        inicio = carimbo()
        tamanho = int(self.headers.get("Content-Length") or 0)
        corpo = self.rfile.read(tamanho) if tamanho > 0 else b""
        servico, ambiente, consulta_url = self._rota()
        roteiro = {}
        codigo, resposta, fechar = 200, b"", False
        try:
            if servico is None:
                codigo, resposta = 404, "Endereço desconhecido.".encode("utf-8")
            else:
                roteiro = imit.roteiro.ler(consulta_url)
                pausa = min(float(roteiro.get("dormir", 0) or 0), MAX_DORMIR)
                if pausa > 0:
                    # A test that must act while a request is held learns
                    # it from this mark in the capture folder.
                    if imit.args.captura:
                        with open(os.path.join(imit.args.captura, "dormindo-" + servico), "w") as f:
                            f.write(inicio)
                    time.sleep(pausa)
                if metodo != "POST":
                    raise Falha("Método %s não aceito; use POST." % metodo)
                if imit.roteiro.consumir(roteiro, "http500", servico):
                    codigo, resposta = 500, envelope_falha("Erro interno simulado pelo roteiro.", "soap:Server")
                else:
                    tipo, conteudo = imit.atender(servico, ambiente, corpo, self.headers, roteiro)
                    if servico == "envio" and imit.roteiro.consumir(roteiro, "fechar", "envio"):
                        fechar = True
                    elif imit.roteiro.consumir(roteiro, "corpo_vazio", servico):
                        resposta = envelope_vazio()
                    else:
                        resposta = envelope_resposta(tipo, conteudo, roteiro)
        except Falha as e:
            codigo, resposta = 500, envelope_falha(str(e))
        except Exception as e:  # a malformed request must never stop the service
            codigo, resposta = 500, envelope_falha("Pedido inválido: %s" % e)
        # The record is written before the answer goes out, so that a client
        # that has its answer also finds the record.
        self._capturar(metodo, servico, corpo, codigo if not fechar else 0, resposta, inicio)
        if fechar:
            self.close_connection = True
            try:
                self.connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            return
        self.send_response(codigo)
        self.send_header("Content-Type", "text/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(resposta)))
        self.end_headers()
        self.wfile.write(resposta)
        self.wfile.flush()

    def _capturar(self, metodo, servico, corpo, codigo, resposta, inicio):
        imit = self.server.imitacao
        pasta = imit.args.captura
        if not pasta:
            return
        with imit.trava_captura:
            imit.seq_captura += 1
            n = imit.seq_captura
        base = os.path.join(pasta, "%06d-%s" % (n, servico or "desconhecido"))
        with open(base + "-pedido.xml", "wb") as f:
            f.write(corpo)
        with open(base + "-resposta.xml", "wb") as f:
            f.write(resposta)
        dados = {"numero": n, "metodo": metodo, "caminho": self.path, "servico": servico,
                 "soapaction": self.headers.get("SOAPAction"), "content_type": self.headers.get("Content-Type"),
                 "sujeito": sujeito(self.connection.getpeercert()), "inicio": inicio, "fim": carimbo(),
                 "http": codigo, "conexao_fechada": codigo == 0}
        with open(base + ".json.tmp", "w", encoding="utf-8") as f:
            json.dump(dados, f, ensure_ascii=False, indent=1)
        os.replace(base + ".json.tmp", base + ".json")


class Servidor(ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 64

    def __init__(self, endereco, contexto, imitacao, max_pedidos):
        super().__init__(endereco, Tratador)
        self.contexto = contexto
        self.imitacao = imitacao
        self.restantes = max_pedidos

    def process_request(self, request, client_address):
        self.restantes -= 1
        if self.restantes < 0:
            request.close()
            return
        super().process_request(request, client_address)

    def finish_request(self, request, client_address):
        # The TLS handshake runs in the request's thread, so a client that
        # stalls or fails it never holds the others up.
        request.settimeout(30)
        try:
            tls = self.contexto.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            request.close()
            return
        try:
            super().finish_request(tls, client_address)
        finally:
            try:
                tls.close()
            except OSError:
                pass

    def handle_error(self, request, client_address):
        pass


def escrever_ini(caminho, porta):
    base = "https://127.0.0.1:%d" % porta
    linhas = [";;;;;;;;;;;;;; ENDERECOS DO eSocial ;;;;;;;;;;;;;;;;",
              "[eSocial_H]",
              "EnviarLoteEventos=%s/producaorestrita%s" % (base, CAMINHO_ENVIO),
              "ConsultarLoteEventos=%s/producaorestrita%s" % (base, CAMINHO_CONSULTA),
              "",
              "[eSocial_P]",
              "EnviarLoteEventos=%s/producao/envio%s" % (base, CAMINHO_ENVIO),
              "ConsultarLoteEventos=%s/producao/consulta%s" % (base, CAMINHO_CONSULTA), ""]
    with open(caminho + ".tmp", "w", encoding="utf-8") as f:
        f.write("\r\n".join(linhas))
    os.replace(caminho + ".tmp", caminho)


def main():
    ap = argparse.ArgumentParser(description="Imitação local dos serviços de envio e consulta do eSocial.")
    ap.add_argument("--pki", required=True)
    ap.add_argument("--schemas", required=True, help="pasta v02_04_02 da cópia dos schemas")
    ap.add_argument("--porta-arquivo", required=True)
    ap.add_argument("--modo", choices=("oraculo", "rapido"), default="oraculo")
    ap.add_argument("--roteiro")
    ap.add_argument("--captura")
    ap.add_argument("--aguardar", type=int, default=1)
    ap.add_argument("--vida-maxima", type=float, default=1800.0)
    ap.add_argument("--max-pedidos", type=int, default=100000)
    ap.add_argument("--servidor", default="servidor",
                    help="nome do certificado do servidor na PKI (estrangeira_servidor para os testes negativos)")
    args = ap.parse_args()
    if args.captura:
        os.makedirs(args.captura, exist_ok=True)

    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.minimum_version = ssl.TLSVersion.TLSv1_2
    contexto.load_cert_chain(os.path.join(args.pki, args.servidor + ".pem"), os.path.join(args.pki, args.servidor + ".key"))
    contexto.verify_mode = ssl.CERT_REQUIRED
    contexto.load_verify_locations(os.path.join(args.pki, "ca.pem"))

    imitacao = Imitacao(args)
    servidor = Servidor(("127.0.0.1", 0), contexto, imitacao, args.max_pedidos)
    porta = servidor.server_address[1]
    escrever_ini(os.path.join(os.path.dirname(os.path.abspath(args.porta_arquivo)), "enderecos.ini"), porta)
    with open(args.porta_arquivo + ".tmp", "w") as f:
        f.write("%d\n" % porta)
    os.replace(args.porta_arquivo + ".tmp", args.porta_arquivo)

    parar = threading.Event()
    signal.signal(signal.SIGTERM, lambda *a: parar.set())
    signal.signal(signal.SIGINT, lambda *a: parar.set())
    pai = os.getppid()
    fio = threading.Thread(target=servidor.serve_forever, kwargs={"poll_interval": 0.2}, daemon=True)
    fio.start()
    limite = time.monotonic() + args.vida_maxima
    # Ends on a signal, when the test process that started it is gone, or
    # after its maximum lifetime, so that no server outlives its tests.
    while not parar.wait(0.5):
        if os.getppid() != pai or time.monotonic() > limite:
            break
    servidor.shutdown()
    servidor.server_close()
    shutil.rmtree(imitacao.dir_temp, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
