-- The work rows of the termination documents of an employee's month
-- (movement 1) under a new work id, returned as OUT_ID_TEMP: IN_TIPO "A"
-- earnings (TIPO "C"), deductions ("D") and the informative FGTS amounts
-- and fines ("I"); "C" earnings only; "D" deductions only. Each row carries
-- the rubric's field of the termination form (ID_RUBRICA), its code, name
-- and amount, in the rubrics' order. The caller removes the rows after the
-- run.
--
-- The settlement (514) is no deduction: it is what the document pays, its
-- net, and stays out. A fine on the FGTS (32, 33, 45, 46, 48) is named by
-- what it is: at 50 % it is the worker's 40 % fine and the employer's 10 %
-- social contribution, two rows; at another rate one row with that rate.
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
DECLARE VARIABLE VRUBRICA MOEDA;
DECLARE VARIABLE VPROCOD SMALLINT;
DECLARE VARIABLE VNOME VARCHAR(100);
DECLARE VARIABLE VVALOR MOEDA;
DECLARE VARIABLE VTIPO VARCHAR(2);
DECLARE VARIABLE VTAXA MOEDA;
DECLARE VARIABLE VSOBRE VARCHAR(40);
DECLARE VARIABLE VMULTA MOEDA;
BEGIN
    OUT_ID_TEMP = GEN_ID(GEN_ID_TEMP, 1);
    FOR SELECT COALESCE(E.CODRESCISAO, 0), C.PROCOD, E.PRONOM, C.VALOR, TRIM(E.TIPO), COALESCE(C.REFERENCIA, 0)
          FROM FO_EVENTOS_CALCULADOS C
          JOIN FO_EVENTOS E ON E.ID_FO_EVENTOS = C.ID_FO_EVENTOS
         WHERE C.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND C.ANO = :IN_ANO AND C.MES = :IN_MES AND C.MOVIMENTO = 1
           AND C.VALOR <> 0 AND C.PROCOD <> 514
           AND ((TRIM(E.TIPO) = 'C' AND :IN_TIPO IN ('A', 'C'))
             OR (TRIM(E.TIPO) = 'D' AND :IN_TIPO IN ('A', 'D'))
             OR (TRIM(E.TIPO) = 'IC' AND :IN_TIPO = 'A'))
         ORDER BY E.TIPO, E.ORDEM, C.PROCOD
          INTO VRUBRICA, VPROCOD, VNOME, VVALOR, VTIPO, VTAXA
    DO
    BEGIN
        VSOBRE = CASE VPROCOD WHEN 32 THEN 'S/QUITACAO' WHEN 33 THEN 'S/DEPOSITOS' WHEN 45 THEN 'S/13S INDENIZADO'
                              WHEN 46 THEN 'S/13 SALARIO' WHEN 48 THEN 'S/AVISO PREVIO' END;
        IF (VSOBRE IS NULL OR VTAXA <= 0) THEN
        BEGIN
            VSEQ = VSEQ + 1;
            EXECUTE PROCEDURE FO_SP_REL_TERMORESCICAO_INS(:OUT_ID_TEMP, :VSEQ, :VRUBRICA, :VPROCOD, :VNOME, :VVALOR,
                IIF(:VTIPO = 'IC', 'I', :VTIPO));
        END
        ELSE
        BEGIN
            -- the worker's fine, at most 40 %; the rest of the rate is the
            -- social contribution
            VMULTA = IIF(VTAXA > 40, ROUND(VVALOR * 40 / VTAXA, 2), VVALOR);
            VSEQ = VSEQ + 1;
            EXECUTE PROCEDURE FO_SP_REL_TERMORESCICAO_INS(:OUT_ID_TEMP, :VSEQ, :VRUBRICA, :VPROCOD,
                'MULTA FGTS ' || CAST(IIF(:VTAXA > 40, 40, :VTAXA) AS INTEGER) || '% ' || :VSOBRE, :VMULTA, 'I');
            IF (VVALOR - VMULTA <> 0) THEN
            BEGIN
                VSEQ = VSEQ + 1;
                EXECUTE PROCEDURE FO_SP_REL_TERMORESCICAO_INS(:OUT_ID_TEMP, :VSEQ, :VRUBRICA, :VPROCOD,
                    'CONTRIB. SOCIAL ' || CAST(:VTAXA - 40 AS INTEGER) || '% ' || :VSOBRE || ' (EMPREGADOR)',
                    :VVALOR - :VMULTA, 'I');
            END
        END
    END
    SUSPEND;
END^

SET TERM ; ^
