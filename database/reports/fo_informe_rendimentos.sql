-- The income statement of the DIRF screen ("fo_informe_rendimentos.fr3"), on the parent "Modelo Zorv.fr3": the
-- statement of income paid and income tax withheld of one beneficiary, printed from the variables the screen sets
-- (no dataset of its own). The text is the XML of reports/relatorio.xsd, kept in ASCII (accents as character
-- references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_informe_rendimentos.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Informe de rendimentos (DIRF)">
  <variaveis>
    <variavel nome="Titulo1" tipo="texto"/>
    <variavel nome="cnpj" tipo="texto"/>
    <variavel nome="nome_empresarial" tipo="texto"/>
    <variavel nome="cpf" tipo="texto"/>
    <variavel nome="nome_beneficiario" tipo="texto"/>
    <variavel nome="in_ano_calendario" tipo="texto"/>
    <variavel nome="campo_31" tipo="texto"/>
    <variavel nome="campo_32" tipo="texto"/>
    <variavel nome="campo_33" tipo="texto"/>
    <variavel nome="campo_34" tipo="texto"/>
    <variavel nome="campo_35" tipo="texto"/>
    <variavel nome="campo_41" tipo="texto"/>
    <variavel nome="campo_42" tipo="texto"/>
    <variavel nome="campo_43" tipo="texto"/>
    <variavel nome="campo_44" tipo="texto"/>
    <variavel nome="campo_45" tipo="texto"/>
    <variavel nome="campo_46" tipo="texto"/>
    <variavel nome="campo_47" tipo="texto"/>
    <variavel nome="campo_51" tipo="texto"/>
    <variavel nome="campo_52" tipo="texto"/>
    <variavel nome="campo_53" tipo="texto"/>
    <variavel nome="campo_61" tipo="texto"/>
    <variavel nome="campo_62" tipo="texto"/>
    <variavel nome="campo_63" tipo="texto"/>
    <variavel nome="campo_64" tipo="texto"/>
    <variavel nome="campo_65" tipo="texto"/>
    <variavel nome="campo_66" tipo="texto"/>
    <variavel nome="campo_81" tipo="texto"/>
  </variaveis>
  <bandas>
    <titulo altura="234.2">
      <texto x="0" y="0.0" largura="190" altura="6" tamanho="11" negrito="true" alinhamento="centro" quebra="false">Comprovante de Rendimentos Pagos e de Imposto sobre a Renda Retido na Fonte</texto>
      <texto x="0" y="6.0" largura="190" altura="5" tamanho="9" alinhamento="centro" quebra="false">Ano-calend&#225;rio de [in_ano_calendario]</texto>
      <texto x="0" y="11.0" largura="190" altura="4.5" tamanho="7.5" alinhamento="centro" quebra="false">Verifique as condi&#231;&#245;es e o prazo para a apresenta&#231;&#227;o da Declara&#231;&#227;o do Imposto sobre a Renda da Pessoa F&#237;sica.</texto>
      <retangulo x="0" y="17.5" largura="190" altura="5" fundo="#E6E6E6"/>
      <texto x="1" y="18.0" largura="188" altura="4.5" tamanho="8.5" negrito="true" quebra="false">1. Fonte pagadora pessoa jur&#237;dica</texto>
      <texto x="1" y="23.0" largura="40" altura="4.5" tamanho="7" negrito="true" quebra="false">CNPJ</texto>
      <texto x="45" y="23.0" largura="140" altura="4.5" tamanho="7" negrito="true" quebra="false">Nome empresarial</texto>
      <texto x="1" y="27.5" largura="40" altura="5" tamanho="9" quebra="false">[cnpj]</texto>
      <texto x="45" y="27.5" largura="144" altura="5" tamanho="9" quebra="false">[nome_empresarial]</texto>
      <retangulo x="0" y="35.0" largura="190" altura="5" fundo="#E6E6E6"/>
      <texto x="1" y="35.5" largura="188" altura="4.5" tamanho="8.5" negrito="true" quebra="false">2. Pessoa f&#237;sica benefici&#225;ria dos rendimentos</texto>
      <texto x="1" y="40.5" largura="40" altura="4.5" tamanho="7" negrito="true" quebra="false">CPF</texto>
      <texto x="45" y="40.5" largura="140" altura="4.5" tamanho="7" negrito="true" quebra="false">Nome completo</texto>
      <texto x="1" y="45.0" largura="40" altura="5" tamanho="9" quebra="false">[cpf]</texto>
      <texto x="45" y="45.0" largura="144" altura="5" tamanho="9" quebra="false">[nome_beneficiario]</texto>
      <texto x="1" y="50.5" largura="188" altura="4.5" tamanho="8" quebra="false">Natureza do rendimento: rendimentos do trabalho assalariado</texto>
      <retangulo x="0" y="57.5" largura="190" altura="5" fundo="#E6E6E6"/>
      <texto x="1" y="58.0" largura="188" altura="4.5" tamanho="8.5" negrito="true" quebra="false">3. Rendimentos tribut&#225;veis, dedu&#231;&#245;es e imposto sobre a renda retido na fonte (valores em reais)</texto>
      <texto x="1" y="63.0" largura="150" altura="4.5" tamanho="8" quebra="false">01. Total dos rendimentos (inclusive f&#233;rias)</texto>
      <texto x="155" y="63.0" largura="34" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[campo_31]</texto>
      <linha x="0" y="67.8" largura="190" espessura="0.1"/>
      <texto x="1" y="68.2" largura="150" altura="4.5" tamanho="8" quebra="false">02. Contribui&#231;&#227;o previdenci&#225;ria oficial</texto>
      <texto x="155" y="68.2" largura="34" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[campo_32]</texto>
      <linha x="0" y="73.0" largura="190" espessura="0.1"/>
      <texto x="1" y="73.4" largura="150" altura="4.5" tamanho="8" quebra="false">03. Contribui&#231;&#245;es a entidades de previd&#234;ncia complementar e a fundos de aposentadoria programada individual</texto>
      <texto x="155" y="73.4" largura="34" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[campo_33]</texto>
      <linha x="0" y="78.2" largura="190" espessura="0.1"/>
      <texto x="1" y="78.6" largura="150" altura="4.5" tamanho="8" quebra="false">04. Pens&#227;o aliment&#237;cia</texto>
      <texto x="155" y="78.6" largura="34" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[campo_34]</texto>
      <linha x="0" y="83.4" largura="190" espessura="0.1"/>
      <texto x="1" y="83.8" largura="150" altura="4.5" tamanho="8" quebra="false">05. Imposto sobre a renda retido na fonte</texto>
      <texto x="155" y="83.8" largura="34" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[campo_35]</texto>
      <linha x="0" y="88.6" largura="190" espessura="0.1"/>
      <retangulo x="0" y="91.0" largura="190" altura="5" fundo="#E6E6E6"/>
      <texto x="1" y="91.5" largura="188" altura="4.5" tamanho="8.5" negrito="true" quebra="false">4. Rendimentos isentos e n&#227;o tribut&#225;veis (valores em reais)</texto>
      <texto x="1" y="96.5" largura="150" altura="4.5" tamanho="8" quebra="false">01. Parcela isenta dos proventos de aposentadoria, reserva remunerada, reforma e pens&#227;o (65 anos ou mais)</texto>
      <texto x="155" y="96.5" largura="34" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[campo_41]</texto>
      <linha x="0" y="101.3" largura="190" espessura="0.1"/>
      <texto x="1" y="101.7" largura="150" altura="4.5" tamanho="8" quebra="false">02. Di&#225;rias e ajudas de custo</texto>
      <texto x="155" y="101.7" largura="34" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[campo_42]</texto>
      <linha x="0" y="106.5" largura="190" espessura="0.1"/>
      <texto x="1" y="106.9" largura="150" altura="4.5" tamanho="8" quebra="false">03. Pens&#227;o e proventos de aposentadoria ou reforma por mol&#233;stia grave; aposentadoria ou reforma por acidente</texto>
      <texto x="155" y="106.9" largura="34" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[campo_43]</texto>
      <linha x="0" y="111.7" largura="190" espessura="0.1"/>
      <texto x="1" y="112.1" largura="150" altura="4.5" tamanho="8" quebra="false">04. Lucros e dividendos apurados a partir de 1996 pagos por pessoa jur&#237;dica</texto>
      <texto x="155" y="112.1" largura="34" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[campo_44]</texto>
      <linha x="0" y="116.9" largura="190" espessura="0.1"/>
      <texto x="1" y="117.3" largura="150" altura="4.5" tamanho="8" quebra="false">05. Valores pagos ao titular ou s&#243;cio da microempresa ou empresa de pequeno porte, exceto pro labore</texto>
      <texto x="155" y="117.3" largura="34" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[campo_45]</texto>
      <linha x="0" y="122.1" largura="190" espessura="0.1"/>
      <texto x="1" y="122.5" largura="150" altura="4.5" tamanho="8" quebra="false">06. Indeniza&#231;&#245;es por rescis&#227;o de contrato de trabalho, inclusive a t&#237;tulo de PDV, e por acidente de trabalho</texto>
      <texto x="155" y="122.5" largura="34" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[campo_46]</texto>
      <linha x="0" y="127.3" largura="190" espessura="0.1"/>
      <texto x="1" y="127.7" largura="150" altura="4.5" tamanho="8" quebra="false">07. Outros (abono pecuni&#225;rio de f&#233;rias)</texto>
      <texto x="155" y="127.7" largura="34" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[campo_47]</texto>
      <linha x="0" y="132.5" largura="190" espessura="0.1"/>
      <retangulo x="0" y="134.9" largura="190" altura="5" fundo="#E6E6E6"/>
      <texto x="1" y="135.4" largura="188" altura="4.5" tamanho="8.5" negrito="true" quebra="false">5. Rendimentos sujeitos &#224; tributa&#231;&#227;o exclusiva (rendimento l&#237;quido, em reais)</texto>
      <texto x="1" y="140.4" largura="150" altura="4.5" tamanho="8" quebra="false">01. D&#233;cimo terceiro sal&#225;rio</texto>
      <texto x="155" y="140.4" largura="34" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[campo_51]</texto>
      <linha x="0" y="145.2" largura="190" espessura="0.1"/>
      <texto x="1" y="145.6" largura="150" altura="4.5" tamanho="8" quebra="false">02. Imposto sobre a renda retido na fonte sobre 13&#186; sal&#225;rio</texto>
      <texto x="155" y="145.6" largura="34" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[campo_52]</texto>
      <linha x="0" y="150.4" largura="190" espessura="0.1"/>
      <texto x="1" y="150.8" largura="150" altura="4.5" tamanho="8" quebra="false">03. Outros</texto>
      <texto x="155" y="150.8" largura="34" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[campo_53]</texto>
      <linha x="0" y="155.6" largura="190" espessura="0.1"/>
      <retangulo x="0" y="158.0" largura="190" altura="5" fundo="#E6E6E6"/>
      <texto x="1" y="158.5" largura="188" altura="4.5" tamanho="8.5" negrito="true" quebra="false">6. Rendimentos recebidos acumuladamente (valores em reais)</texto>
      <texto x="1" y="163.5" largura="150" altura="4.5" tamanho="8" quebra="false">01. Total dos rendimentos tribut&#225;veis (inclusive f&#233;rias e d&#233;cimo terceiro sal&#225;rio)</texto>
      <texto x="155" y="163.5" largura="34" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[campo_61]</texto>
      <linha x="0" y="168.3" largura="190" espessura="0.1"/>
      <texto x="1" y="168.7" largura="150" altura="4.5" tamanho="8" quebra="false">02. Exclus&#227;o: despesas com a a&#231;&#227;o judicial</texto>
      <texto x="155" y="168.7" largura="34" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[campo_62]</texto>
      <linha x="0" y="173.5" largura="190" espessura="0.1"/>
      <texto x="1" y="173.9" largura="150" altura="4.5" tamanho="8" quebra="false">03. Dedu&#231;&#227;o: contribui&#231;&#227;o previdenci&#225;ria oficial</texto>
      <texto x="155" y="173.9" largura="34" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[campo_63]</texto>
      <linha x="0" y="178.7" largura="190" espessura="0.1"/>
      <texto x="1" y="179.1" largura="150" altura="4.5" tamanho="8" quebra="false">04. Dedu&#231;&#227;o: pens&#227;o aliment&#237;cia</texto>
      <texto x="155" y="179.1" largura="34" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[campo_64]</texto>
      <linha x="0" y="183.9" largura="190" espessura="0.1"/>
      <texto x="1" y="184.3" largura="150" altura="4.5" tamanho="8" quebra="false">05. Imposto sobre a renda retido na fonte</texto>
      <texto x="155" y="184.3" largura="34" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[campo_65]</texto>
      <linha x="0" y="189.1" largura="190" espessura="0.1"/>
      <texto x="1" y="189.5" largura="150" altura="4.5" tamanho="8" quebra="false">06. Rendimentos isentos de pens&#227;o, proventos de aposentadoria ou reforma por mol&#233;stia grave</texto>
      <texto x="155" y="189.5" largura="34" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[campo_66]</texto>
      <linha x="0" y="194.3" largura="190" espessura="0.1"/>
      <retangulo x="0" y="196.7" largura="190" altura="5" fundo="#E6E6E6"/>
      <texto x="1" y="197.2" largura="188" altura="4.5" tamanho="8.5" negrito="true" quebra="false">7. Informa&#231;&#245;es complementares</texto>
      <retangulo x="0" y="212.2" largura="190" altura="5" fundo="#E6E6E6"/>
      <texto x="1" y="212.7" largura="188" altura="4.5" tamanho="8.5" negrito="true" quebra="false">8. Respons&#225;vel pelas informa&#231;&#245;es</texto>
      <texto x="1" y="217.7" largura="110" altura="4.5" tamanho="7" negrito="true" quebra="false">Nome</texto>
      <texto x="115" y="217.7" largura="25" altura="4.5" tamanho="7" negrito="true" quebra="false">Data</texto>
      <texto x="145" y="217.7" largura="44" altura="4.5" tamanho="7" negrito="true" quebra="false">Assinatura</texto>
      <texto x="1" y="222.2" largura="110" altura="5" tamanho="9" quebra="false">[campo_81]</texto>
      <texto x="115" y="222.2" largura="25" altura="5" tamanho="9" quebra="false">[Data#dd/mm/yyyy]</texto>
      <texto x="0" y="228.2" largura="190" altura="4.5" tamanho="7" quebra="false">Aprovado pela Instru&#231;&#227;o Normativa RFB n&#186; 1.682, de 28 de dezembro de 2016.</texto>
    </titulo>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);
