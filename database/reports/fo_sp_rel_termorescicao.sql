-- The work rows of the termination documents of an employee's month
-- (movement 1) under a new work id, returned as OUT_ID_TEMP: IN_TIPO "A"
-- earnings (TIPO "C"), deductions ("D") and the informative FGTS amounts
-- and fines ("I"); "C" earnings only; "D" deductions only. Each row carries
-- the rubric's field of the termination form (ID_RUBRICA), the field code it
-- prints (CAMPO), the rubric's code, name and amount, in the rubrics' order.
-- The caller removes the rows after the run.
--
-- The vacation a vacation receipt paid and the month carries (its pay 9,
-- third 37, 13th instalment 10, days sold 13/40, and 75/76 when they are
-- the receipt's, FO_SP_RECIBO_FERIAS_MES) is no parcel of the termination:
-- the receipt named and discharged it (CLT art. 477 § 2). Those rows leave the form with
-- what the month takes back for them (the advance 513 and the receipt's
-- income tax 503 carried into the month); what is left of them is what
-- the receipt withheld for the month's days: the receipt's INSS share by
-- days comes off the INSS line (501), and the rest, the receipt's income
-- tax of those days less any 503 the month withholds again, is one line of
-- its own under 503 (a deduction when the month withholds more, else the
-- tax given back), so the form's net stays the settlement. Where the rows
-- do not reconcile with the receipt (a clerk's entries, a receipt with
-- other deductions), or the INSS line would not hold the share, they stay
-- on the form as before, without a field.
--
-- The field code: none (null) for a rubric without a field (0 or empty), for
-- the informative FGTS rows, which pay nothing of the form, and for the
-- receipt's rows that stay on the form: they never pass as the notice's
-- vacation (71) or the termination's third (68). The complete
-- acquisition periods the termination kept print one line of 66 (27 with
-- its doubling 75 inside) and of 68 (their thirds, 39 and 76) per period,
-- "66.1", "66.2" (FO_SP_REL_TERMORESCICAO_FERIAS). Otherwise two or more
-- earnings of one whole field are the field's sub-fields, "66.1", "66.2"
-- in the rubrics' order; a field used once prints whole ("66"); a code the
-- clerk typed with a decimal part prints as typed ("112.1", "66.10").
--
-- The settlement (514) is no deduction: it is what the document pays, its
-- net, and stays out. A fine on the FGTS (32, 33, 45, 46, 48) is named by
-- what it is and its rate. The termination writes the employee's fines
-- split so that they add up to the rate of their bases' sum, rounded once:
-- they are shown as written. A fine written above 40 % (a termination
-- calculated when the fine rubrics still held the employer's 10 % social
-- contribution) is the worker's 40 % and that contribution, two rows: the
-- worker's rows are split again from their bases (the balance for 33, 35
-- for 32, 44 for 45, 36 for 46, 47 for 48), each the 40 % of the bases so
-- far rounded once less the rows before it, so they add up to 40 % of the
-- total; the contribution is the rest of each fine.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_REL_TERMORESCICAO (
    IN_ANO SMALLINT,
    IN_MES SMALLINT,
    IN_ID_FUNCIONARIO INTEGER,
    IN_TIPO CHAR(1))
RETURNS (
    OUT_ID_TEMP INTEGER)
AS
DECLARE VARIABLE VSEQ SMALLINT = 0;
DECLARE VARIABLE VRUBRICA VARCHAR(21);
DECLARE VARIABLE VPROCOD SMALLINT;
DECLARE VARIABLE VNOME VARCHAR(100);
DECLARE VARIABLE VVALOR MOEDA;
DECLARE VARIABLE VTIPO VARCHAR(2);
DECLARE VARIABLE VTAXA MOEDA;
DECLARE VARIABLE VSOBRE VARCHAR(40);
DECLARE VARIABLE VMULTA MOEDA;
DECLARE VARIABLE VBASE MOEDA;
DECLARE VARIABLE VBASES MOEDA = 0;
DECLARE VARIABLE VMULTAS MOEDA = 0;
DECLARE VARIABLE VSALDO MOEDA;
DECLARE VARIABLE VVEZES INTEGER;
DECLARE VARIABLE VORDEM INTEGER;
DECLARE VARIABLE VCAMPO VARCHAR(12);
DECLARE VARIABLE VREC_C MOEDA;
DECLARE VARIABLE VREC_D MOEDA;
DECLARE VARIABLE VIRRF_MES MOEDA;
DECLARE VARIABLE VINSS_MES MOEDA;
DECLARE VARIABLE VDIAS_MES MOEDA;
DECLARE VARIABLE VDIAS_INICIO MOEDA;
DECLARE VARIABLE VDIAS_FIM MOEDA;
DECLARE VARIABLE VDIAS MOEDA;
DECLARE VARIABLE VANO_INI SMALLINT;
DECLARE VARIABLE VMES_INI SMALLINT;
DECLARE VARIABLE VREC_INSS MOEDA;
DECLARE VARIABLE VREC_IRRF MOEDA;
DECLARE VARIABLE VAJ_INSS MOEDA = 0;
DECLARE VARIABLE VAJ_IRRF MOEDA = 0;
DECLARE VARIABLE VTIRA SMALLINT = 0;
DECLARE VARIABLE VDOBRA_RECIBO SMALLINT;
DECLARE VARIABLE VFEITO SMALLINT;
BEGIN
    OUT_ID_TEMP = GEN_ID(GEN_ID_TEMP, 1);
    -- the FGTS balance the fine 33 stands on
    VSALDO = 0;
    SELECT FIRST 1 COALESCE(SALDO_FGTS, 0) FROM FO_FUNCIONARIOS_RESC
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND COALESCE(COMPLEMENTAR, 0) = 0
       AND EXTRACT(YEAR FROM DT_AFASTAMENTO) = :IN_ANO AND EXTRACT(MONTH FROM DT_AFASTAMENTO) = :IN_MES
     ORDER BY ID_RESCISAO DESC
      INTO VSALDO;

    -- the vacation receipt's rows the month carries, and what the receipt
    -- withheld for the month's days
    SELECT OUT_ANO, OUT_MES, OUT_DIAS_INICIO, OUT_DIAS_FIM, OUT_DOBRA
      FROM FO_SP_RECIBO_FERIAS_MES(:IN_ID_FUNCIONARIO, :IN_ANO, :IN_MES)
      INTO VANO_INI, VMES_INI, VDIAS_INICIO, VDIAS_FIM, VDOBRA_RECIBO;
    SELECT COALESCE(SUM(IIF(C.PROCOD IN (9, 10, 13, 37, 40, 75, 76), C.VALOR, 0)), 0),
           COALESCE(SUM(IIF(C.PROCOD IN (513, 503), C.VALOR, 0)), 0),
           COALESCE(SUM(IIF(C.PROCOD = 503, C.VALOR, 0)), 0),
           COALESCE(SUM(IIF(C.PROCOD = 501, C.VALOR, 0)), 0),
           COALESCE(SUM(IIF(C.PROCOD = 513, C.REFERENCIA, 0)), 0)
      FROM FO_EVENTOS_CALCULADOS C
     WHERE C.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND C.ANO = :IN_ANO AND C.MES = :IN_MES AND C.MOVIMENTO = 1
       AND C.PROCOD IN (9, 10, 13, 37, 40, 75, 76, 501, 503, 513)
       AND (C.PROCOD NOT IN (75, 76) OR :VDOBRA_RECIBO = 1)
      INTO VREC_C, VREC_D, VIRRF_MES, VINSS_MES, VDIAS_MES;
    -- the receipt's INSS and IRRF, over all of its advance's days
    VDIAS = VDIAS_INICIO + VDIAS_FIM;
    IF (VREC_C > 0 AND VDIAS_MES > 0 AND VANO_INI IS NOT NULL) THEN
    BEGIN
        VREC_INSS = 0; VREC_IRRF = 0;
        SELECT COALESCE(SUM(IIF(PROCOD = 501, VALOR, 0)), 0), COALESCE(SUM(IIF(PROCOD = 503, VALOR, 0)), 0)
          FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :VANO_INI AND MES = :VMES_INI AND MOVIMENTO = 5
           AND PROCOD IN (501, 503)
          INTO VREC_INSS, VREC_IRRF;
        IF (VDIAS > 0) THEN
        BEGIN
            VAJ_INSS = ROUND(VREC_INSS * VDIAS_MES / VDIAS, 2);
            VAJ_IRRF = VREC_C - VREC_D - VAJ_INSS;
            -- the rest must be the receipt's tax of the month's days less
            -- what the month withholds again, to the rounding of the split
            IF (VAJ_INSS <= VINSS_MES
                AND ABS(VAJ_IRRF - (ROUND(VREC_IRRF * VDIAS_MES / VDIAS, 2) - VIRRF_MES)) <= 0.02) THEN
                VTIRA = 1;
        END
    END
    IF (VTIRA = 0) THEN
    BEGIN
        VAJ_INSS = 0;
        VAJ_IRRF = 0;
    END

    FOR SELECT NULLIF(NULLIF(TRIM(X.CAMPO), ''), '0'), X.PROCOD, X.PRONOM, X.VALOR, X.TIPO, X.REFERENCIA,
               COUNT(*) OVER (PARTITION BY X.TIPO, X.CAMPO),
               ROW_NUMBER() OVER (PARTITION BY X.TIPO, X.CAMPO ORDER BY X.ORDEM, X.PROCOD, X.ID)
          FROM (SELECT C.PROCOD, E.PRONOM, C.VALOR, TRIM(E.TIPO) AS TIPO, COALESCE(C.REFERENCIA, 0) AS REFERENCIA,
                       E.ORDEM, C.ID_EVENTOS_CALCULADOS AS ID,
                       -- the vacation pay the vacation receipt paid, carried
                       -- into the month's rows (9, its third 37, a doubling
                       -- 75 and 76 the receipt holds), is no parcel of the
                       -- termination: it takes no field of the form
                       IIF(C.PROCOD IN (9, 37) OR (C.PROCOD IN (75, 76) AND :VDOBRA_RECIBO = 1),
                           NULL, E.CODRESCISAO) AS CAMPO
          FROM FO_EVENTOS_CALCULADOS C
          JOIN FO_EVENTOS E ON E.ID_FO_EVENTOS = C.ID_FO_EVENTOS
         WHERE C.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND C.ANO = :IN_ANO AND C.MES = :IN_MES AND C.MOVIMENTO = 1
           AND C.VALOR <> 0 AND C.PROCOD <> 514
           AND NOT (:VTIRA = 1
                    AND (C.PROCOD IN (9, 10, 13, 37, 40, 503, 513)
                      OR (C.PROCOD IN (75, 76) AND :VDOBRA_RECIBO = 1)))
           AND ((TRIM(E.TIPO) = 'C' AND :IN_TIPO IN ('A', 'C'))
             OR (TRIM(E.TIPO) = 'D' AND :IN_TIPO IN ('A', 'D'))
             OR (TRIM(E.TIPO) = 'IC' AND :IN_TIPO = 'A'))) X
         ORDER BY X.TIPO, X.ORDEM, X.PROCOD, X.ID
          INTO VRUBRICA, VPROCOD, VNOME, VVALOR, VTIPO, VTAXA, VVEZES, VORDEM
    DO
    BEGIN
        -- the INSS the termination withholds, without the receipt's share
        IF (VPROCOD = 501) THEN
            VVALOR = VVALOR - VAJ_INSS;
        IF (VVALOR = 0) THEN
            CONTINUE;
        IF (VTIPO = 'IC') THEN
            VRUBRICA = NULL;
        VCAMPO = NULL;
        IF (VRUBRICA IS NOT NULL) THEN
        BEGIN
            -- the code as the clerk typed it: "66.10" and "66.1" are two
            -- sub-fields
            IF (POSITION('.' IN VRUBRICA) > 0) THEN
                VCAMPO = VRUBRICA;
            ELSE IF (VTIPO = 'C' AND VVEZES > 1) THEN
                VCAMPO = VRUBRICA || '.' || VORDEM;
            ELSE
                VCAMPO = VRUBRICA;
        END
        VSOBRE = CASE VPROCOD WHEN 32 THEN 'S/QUITACAO' WHEN 33 THEN 'S/DEPOSITOS' WHEN 45 THEN 'S/13S INDENIZADO'
                              WHEN 46 THEN 'S/13 SALARIO' WHEN 48 THEN 'S/AVISO PREVIO' END;
        -- the vacation of the complete periods (27, its doubling 75) and
        -- their thirds (39, 76): one line of 66 and of 68 per period
        VFEITO = 0;
        IF (VTIPO = 'C' AND VPROCOD IN (27, 39, 75, 76)) THEN
            SELECT OUT_SEQ, OUT_FEITO
              FROM FO_SP_REL_TERMORESCICAO_FERIAS(:OUT_ID_TEMP, :VSEQ, :IN_ANO, :IN_MES, :IN_ID_FUNCIONARIO, :VPROCOD,
                                                  :VRUBRICA, :VCAMPO, :VNOME)
              INTO VSEQ, VFEITO;
        IF (VFEITO = 1) THEN
            CONTINUE;
        IF (VSOBRE IS NULL OR VTAXA <= 0) THEN
        BEGIN
            VSEQ = VSEQ + 1;
            EXECUTE PROCEDURE FO_SP_REL_TERMORESCICAO_INS(:OUT_ID_TEMP, :VSEQ, :VRUBRICA, :VPROCOD, :VNOME, :VVALOR,
                IIF(:VTIPO = 'IC', 'I', :VTIPO), :VCAMPO);
        END
        ELSE
        BEGIN
            -- the worker's fine, at most 40 %; the rest of the rate is the
            -- social contribution
            VMULTA = VVALOR;
            IF (VTAXA > 40) THEN
            BEGIN
                VBASE = NULL;
                IF (VPROCOD = 33) THEN
                    VBASE = VSALDO;
                ELSE
                    SELECT VALOR FROM FO_EVENTOS_CALCULADOS
                     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES
                       AND MOVIMENTO = 1
                       AND PROCOD = DECODE(:VPROCOD, 32, 35, 45, 44, 46, 36, 48, 47)
                      INTO VBASE;
                -- no base to be found: the share of the fine itself
                VBASE = COALESCE(NULLIF(VBASE, 0), VVALOR * 100 / VTAXA);
                VBASES = VBASES + VBASE;
                VMULTA = MINVALUE(ROUND(VBASES * 40 / 100.00, 2) - VMULTAS, VVALOR);
                VMULTAS = VMULTAS + VMULTA;
            END
            VSEQ = VSEQ + 1;
            EXECUTE PROCEDURE FO_SP_REL_TERMORESCICAO_INS(:OUT_ID_TEMP, :VSEQ, :VRUBRICA, :VPROCOD,
                'MULTA FGTS ' || CAST(IIF(:VTAXA > 40, 40, :VTAXA) AS INTEGER) || '% ' || :VSOBRE, :VMULTA, 'I', NULL);
            IF (VVALOR - VMULTA <> 0) THEN
            BEGIN
                VSEQ = VSEQ + 1;
                EXECUTE PROCEDURE FO_SP_REL_TERMORESCICAO_INS(:OUT_ID_TEMP, :VSEQ, :VRUBRICA, :VPROCOD,
                    'CONTRIB. SOCIAL ' || CAST(:VTAXA - 40 AS INTEGER) || '% ' || :VSOBRE || ' (EMPREGADOR)',
                    :VVALOR - :VMULTA, 'I', NULL);
            END
        END
    END
    -- the receipt's income tax of the month's days the month gives back
    -- (an earning) or withholds again (a deduction)
    IF (VAJ_IRRF <> 0) THEN
    BEGIN
        VSEQ = VSEQ + 1;
        IF (VAJ_IRRF > 0 AND IN_TIPO IN ('A', 'C')) THEN
            EXECUTE PROCEDURE FO_SP_REL_TERMORESCICAO_INS(:OUT_ID_TEMP, :VSEQ, NULL, 503,
                'DEVOLUCAO IMPOSTO RENDA S/ FERIAS', :VAJ_IRRF, 'C', NULL);
        ELSE IF (VAJ_IRRF < 0 AND IN_TIPO IN ('A', 'D')) THEN
            EXECUTE PROCEDURE FO_SP_REL_TERMORESCICAO_INS(:OUT_ID_TEMP, :VSEQ, NULL, 503,
                'IMPOSTO RENDA S/ FERIAS', -:VAJ_IRRF, 'D', NULL);
    END
    SUSPEND;
END^

SET TERM ; ^
