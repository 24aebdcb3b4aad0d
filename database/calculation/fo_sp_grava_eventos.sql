-- The calculated-event writer: every amount of every calculation becomes a
-- row of FO_EVENTOS_CALCULADOS through here, one row per employee, movement,
-- year, month and rubric.
--
-- IN_VALOR is the amount before the rubric's percentage (PROPCT); a
-- reference of exactly -100 means 100 % with 100 shown as the reference.
-- A percentage of 33.33 is the vacation third: the amount is a third of
-- IN_VALOR, not 33.33 % of it.
-- The amount is carried with four decimals and stored with two, rounded
-- half away from zero; INSS (501, 504) is truncated to cents.
--
-- Earnings, deductions and informative rubrics replace their row: writing
-- one again moves its totals and bases by the difference only. Bases and
-- totals (types B, TC, TD, T) add what is written into them; 905 is always
-- set anew. A percentage entered by the clerk (DIGPCT) scales a replacing
-- amount. Rubrics that count in the totals (ACUMULATOTAL) keep 903, 904 and
-- 905; every write is spread into the rubric's bases.
--
-- A rubric the company lacks writes nothing (a row must name a rubric of
-- the company); a zero amount creates no row, except for bases and totals
-- and for rubrics 1 and 2.
--
-- IN_EMPRESA and IN_FILIAL, when given, are the employee's company and
-- establishment: the writer's own nested writes (totals, bases) pass them
-- instead of reading the employee again. While a calculation defers the
-- net pay (FO_SP_GRAVA_LIQUIDO_ADIADO), 905 is written once when that
-- calculation asks for it, before any stage reads it.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_GRAVA_EVENTOS (
    IN_MOVIMENTO SMALLINT,
    IN_ID_FUNCIONARIO INTEGER,
    IN_CODEVENTO INTEGER,
    IN_MES SMALLINT,
    IN_ANO SMALLINT,
    IN_REFERENCIA MOEDA,
    IN_VALOR MOEDA_CALC,
    IN_DIA MOEDA_CALC,
    IN_HORA MOEDA_CALC,
    IN_CODORIGEM INTEGER,
    IN_LOGHIST VARCHAR(100),
    IN_EHLANCAMENTO SMALLINT = 0,
    IN_EMPRESA SMALLINT = NULL,
    IN_FILIAL SMALLINT = NULL)
AS
DECLARE VARIABLE VEMPRESA SMALLINT;
DECLARE VARIABLE VFILIAL SMALLINT;
DECLARE VARIABLE VID_EVENTO INTEGER;
DECLARE VARIABLE VTIPO VARCHAR(2);
DECLARE VARIABLE VPERC MOEDA;
DECLARE VARIABLE VACUMULA_TOTAL SMALLINT;
DECLARE VARIABLE VREFER MOEDA;
DECLARE VARIABLE VVALOR MOEDA_CALC;
DECLARE VARIABLE VACUMULATIVO SMALLINT;
DECLARE VARIABLE VCRIA_ZERADO SMALLINT;
DECLARE VARIABLE VPERC_LANC MOEDA_CALC;
DECLARE VARIABLE VID_CALC INTEGER;
DECLARE VARIABLE VANTERIOR MOEDA;
DECLARE VARIABLE VHIST VARCHAR(500);
DECLARE VARIABLE VTEXTO VARCHAR(100);
DECLARE VARIABLE VVALOR_ATUAL MOEDA;
DECLARE VARIABLE VREF_ATUAL MOEDA;
DECLARE VARIABLE VHIST_ATUAL VARCHAR(500);
DECLARE VARIABLE VESPALHA SMALLINT;
BEGIN
    -- the employee's company and establishment (the writer's own nested
    -- writes pass them along) and the company's rubric
    VEMPRESA = IN_EMPRESA;
    VFILIAL = IN_FILIAL;
    IF (VEMPRESA IS NULL OR VFILIAL IS NULL) THEN
        SELECT ID_EMPRESA, ID_FILIAL FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
          INTO VEMPRESA, VFILIAL;
    SELECT ID_FO_EVENTOS, TIPO, PROPCT, COALESCE(ACUMULATOTAL, 0),
           -- a total (903, 904, 905) without any incidence spreads into no
           -- base: it skips the spreading, written once or twice for every
           -- amount that counts in the totals
           IIF(PROCOD IN (903, 904, 905)
               AND COALESCE(PROIAP, 0) = 0 AND COALESCE(PROIRF, 0) = 0 AND COALESCE(PROFGT, 0) = 0
               AND COALESCE(PROVTR, 0) = 0 AND COALESCE(PROPER, 0) = 0 AND COALESCE(PRODSR, 0) = 0
               AND COALESCE(PROPEN, 0) = 0 AND COALESCE(PROCFD, 0) = 0 AND COALESCE(PROANU, 0) = 0
               AND COALESCE(PROQUI, 0) = 0 AND COALESCE(PROBIE, 0) = 0 AND COALESCE(PROSFA, 0) = 0
               AND COALESCE(PROINS, 0) = 0 AND COALESCE(PRODSC, 0) = 0 AND COALESCE(PROVAD, 0) = 0
               AND COALESCE(PROBHE, 0) = 0 AND COALESCE(PROBAN, 0) = 0, 0, 1)
      FROM FO_EVENTOS
     WHERE ID_EMPRESA = :VEMPRESA AND PROCOD = :IN_CODEVENTO
      INTO VID_EVENTO, VTIPO, VPERC, VACUMULA_TOTAL, VESPALHA;
    IF (VID_EVENTO IS NULL) THEN
        EXIT;

    -- percentage, amount and reference
    VREFER = COALESCE(IN_REFERENCIA, 0);
    IF (VREFER = -100) THEN
    BEGIN
        VPERC = 100;
        VREFER = 100;
    END
    IF (COALESCE(VPERC, 0) = 0) THEN
        VVALOR = 0;
    ELSE IF (VPERC = 33.33) THEN
        VVALOR = CAST(COALESCE(IN_VALOR, 0) AS NUMERIC(18,6)) / 3;
    ELSE
        VVALOR = COALESCE(IN_VALOR, 0) * VPERC / 100;
    IF (IN_CODEVENTO IN (501, 504)) THEN
        VVALOR = TRUNC(VVALOR, 2);
    IF (IN_CODEVENTO IN (903, 904, 905)) THEN
        VREFER = 0;
    ELSE IF (VREFER = 0) THEN
        VREFER = COALESCE(VPERC, 0);

    VACUMULATIVO = IIF(VTIPO IN ('B', 'TC', 'TD', 'T'), 1, 0);
    -- the clerk's percentage counts only for replacing rows and for 948
    -- (the entry FO_SP_RET_PER_EVENTOS_LANC reads, read here directly: this
    -- runs for nearly every row written)
    VPERC_LANC = 0;
    IF (VACUMULATIVO = 0 OR IN_CODEVENTO = 948) THEN
        SELECT FIRST 1 COALESCE(DIGPCT, 0)
          FROM FO_EVENTOS_LANCADOS
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
           AND MOVIMENTO = :IN_MOVIMENTO
           AND ANO = :IN_ANO
           AND MES = :IN_MES
           AND PROCOD = :IN_CODEVENTO
           AND COALESCE(REPETIR_MESES, 0) = 0
         ORDER BY ID_EVENTOS_LANCADOS
          INTO VPERC_LANC;
    VPERC_LANC = COALESCE(VPERC_LANC, 0);

    -- the row of the key, if any
    VID_CALC = NULL;
    VANTERIOR = 0;
    VHIST = '';
    SELECT ID_EVENTOS_CALCULADOS, VALOR, COALESCE(HISTORICO, ''), REFERENCIA
      FROM FO_EVENTOS_CALCULADOS
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
       AND ANO = :IN_ANO
       AND MES = :IN_MES
       AND MOVIMENTO = :IN_MOVIMENTO
       AND ID_FO_EVENTOS = :VID_EVENTO
      INTO VID_CALC, VANTERIOR, VHIST, VREF_ATUAL;
    VANTERIOR = COALESCE(VANTERIOR, 0);
    VVALOR_ATUAL = VANTERIOR;
    VHIST_ATUAL = VHIST;

    -- history: the origins of the amount, each once
    IF (COALESCE(IN_CODORIGEM, 0) <> 0 AND IN_CODORIGEM <> IN_CODEVENTO) THEN
    BEGIN
        VTEXTO = IIF(VVALOR >= 0, '+[', '-[') || IN_CODORIGEM || '] ';
        IF (POSITION(VTEXTO IN VHIST) = 0 AND CHAR_LENGTH(VHIST) + CHAR_LENGTH(VTEXTO) <= 500) THEN
            VHIST = VHIST || VTEXTO;
    END
    VTEXTO = COALESCE(IN_LOGHIST, '');
    IF (VTEXTO <> '' AND POSITION(VTEXTO IN VHIST) = 0 AND CHAR_LENGTH(VHIST) + CHAR_LENGTH(VTEXTO) <= 500) THEN
        VHIST = VHIST || VTEXTO;

    IF (IN_CODEVENTO = 905) THEN
        VANTERIOR = 0;

    -- replacing rows end at the new value: the amount becomes the difference
    VCRIA_ZERADO = VACUMULATIVO;
    IF (VACUMULATIVO = 0) THEN
    BEGIN
        IF (VPERC_LANC > 0) THEN
            VVALOR = VVALOR * VPERC_LANC / 100;
        IF (IN_CODEVENTO IN (501, 504)) THEN
            VVALOR = TRUNC(VVALOR, 2);
        ELSE
            VVALOR = ROUND(VVALOR, 2);
        VVALOR = VVALOR - VANTERIOR;
    END
    IF (IN_CODEVENTO = 948 AND VPERC_LANC = 0) THEN
        VCRIA_ZERADO = 0;

    IF (VID_CALC IS NULL) THEN
    BEGIN
        IF (VCRIA_ZERADO = 1 OR IN_CODEVENTO < 3 OR VVALOR <> 0) THEN
            INSERT INTO FO_EVENTOS_CALCULADOS (
                ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO,
                ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO,
                REFERENCIA, VALOR, LANCAMENTO, HISTORICO)
            VALUES (
                GEN_ID(GEN_ID_FO_EVENTOS_CALCULADOS, 1), :IN_ID_FUNCIONARIO, :IN_CODEVENTO, :IN_ANO, :IN_MES, :IN_MOVIMENTO,
                :VID_EVENTO, :VEMPRESA, :VFILIAL, 0,
                :VREFER, :VANTERIOR + :VVALOR, COALESCE(:IN_EHLANCAMENTO, 0), :VHIST);
    END
    -- (a write that changes nothing leaves the row as it is)
    ELSE IF (VANTERIOR + VVALOR <> VVALOR_ATUAL OR VREFER IS DISTINCT FROM VREF_ATUAL OR VHIST <> VHIST_ATUAL) THEN
        UPDATE FO_EVENTOS_CALCULADOS
           SET VALOR = :VANTERIOR + :VVALOR,
               REFERENCIA = :VREFER,
               HISTORICO = :VHIST
         WHERE ID_EVENTOS_CALCULADOS = :VID_CALC;

    IF (VACUMULA_TOTAL = 1 AND VVALOR <> 0 AND IN_CODEVENTO NOT IN (903, 904, 905)) THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_TOTAL(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, :VTIPO, :IN_MES, :IN_ANO,
            :VREFER, :VVALOR, :IN_DIA, :IN_HORA, :IN_CODEVENTO, :VEMPRESA, :VFILIAL);

    -- a base rubric spreads into no other base
    IF (VTIPO <> 'B' AND VESPALHA = 1) THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_BASE(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, :VID_EVENTO, :IN_MES, :IN_ANO,
            :VVALOR, :IN_DIA, :IN_HORA);
END^

SET TERM ; ^
