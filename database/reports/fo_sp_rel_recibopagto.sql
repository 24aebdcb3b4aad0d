-- The pay-slip rows of a run (FO_TEMP_RECIBOPAGTO, ID_TMP = OUT_ID_RELATORIO,
-- an input despite its name): one row per employee of the selection batch
-- with calculated earnings, deductions or totals of the movement and month
-- (and a second copy, group "_2", when OUT_DUPLICA is "S"), ordered by name
-- or by department and name; then the bases of each employee. The batch
-- leads and each employee's rubrics are reached by the employee's month
-- (never by the company or the date, which would read the whole company's
-- month for every employee: hence the "+ 0").
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_REL_RECIBOPAGTO (
    IN_ANO SMALLINT,
    IN_MES SMALLINT,
    IN_ID_FUNCIONARIO INTEGER,
    IN_ID_EMPRESA INTEGER,
    IN_MOVIMENTO INTEGER,
    OUT_ID_RELATORIO INTEGER,
    OUT_DUPLICA VARCHAR(1),
    IN_ORDER_DEPTO INTEGER,
    IN_ID_FO_CALCULAR INTEGER)
AS
DECLARE VARIABLE VDATAMOV DATE;
DECLARE VARIABLE VREF DATE;
DECLARE VARIABLE VSEQ INTEGER = 0;
DECLARE VARIABLE VID INTEGER;
DECLARE VARIABLE VNOME VARCHAR(80);
DECLARE VARIABLE VADMISSAO DATE;
DECLARE VARIABLE VDEPTO VARCHAR(80);
DECLARE VARIABLE VCARGO VARCHAR(50);
DECLARE VARIABLE VPIS VARCHAR(14);
DECLARE VARIABLE VCPF VARCHAR(18);
BEGIN
    VDATAMOV = CAST(IN_ANO || '-' || IN_MES || '-1' AS DATE);
    SELECT ULTIMO_DIA FROM FU_DATA(:VDATAMOV) INTO VREF;

    FOR SELECT F.ID_FUNCIONARIO,
               LEFT(COALESCE(NULLIF(TRIM(F.FUNMAT), ''), '0') || '-' || F.FUNNOM, 80),
               F.FUNADM, D.OUT_DEPARTAMENTO, FN.OUT_FUNCAO, F.FUNPIS, F.FUNCPF
          FROM FO_CALCULAR C
          JOIN FO_FUNCIONARIOS F ON F.ID_FUNCIONARIO = C.ID_FUNCIONARIO
          LEFT JOIN FO_SEL_DEPARTAMENTO(F.ID_FUNCIONARIO, :VREF) D ON 1 = 1
          LEFT JOIN FO_SEL_FUNCAO(F.ID_FUNCIONARIO, :VREF) FN ON 1 = 1
         WHERE C.ID_FO_CALCULAR = :IN_ID_FO_CALCULAR
           AND (:IN_ID_FUNCIONARIO = -1 OR F.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO)
           AND EXISTS (SELECT 1
                         FROM FO_EVENTOS_CALCULADOS EC
                         JOIN FO_EVENTOS E ON E.ID_FO_EVENTOS = EC.ID_FO_EVENTOS
                        WHERE EC.ID_FUNCIONARIO = F.ID_FUNCIONARIO
                          AND EC.ANO = :IN_ANO AND EC.MES = :IN_MES
                          AND EC.MOVIMENTO = :IN_MOVIMENTO
                          AND EC.ID_EMPRESA + 0 = :IN_ID_EMPRESA
                          AND EC.DATA + 0 = :VDATAMOV
                          AND (E.TIPO IN ('C', 'D') OR EC.PROCOD IN (903, 904, 905)))
         ORDER BY IIF(:IN_ORDER_DEPTO = 1, D.OUT_DEPARTAMENTO, ''), F.FUNNOM, F.ID_FUNCIONARIO
          INTO VID, VNOME, VADMISSAO, VDEPTO, VCARGO, VPIS, VCPF
    DO
    BEGIN
        VSEQ = VSEQ + 1;
        INSERT INTO FO_TEMP_RECIBOPAGTO (ID_TMP, ID_SEQ, ID_FUNCIONARIO, NOME, ADMISSAO, DEPARTAMENTO, CARGO,
                                         ID_GRUPO, PIS, CPF, DATA_MOV)
        VALUES (:OUT_ID_RELATORIO, :VSEQ, :VID, :VNOME, :VADMISSAO, :VDEPTO, :VCARGO,
                :VID || '_1', :VPIS, :VCPF, :VDATAMOV);
        IF (OUT_DUPLICA = 'S') THEN
        BEGIN
            VSEQ = VSEQ + 1;
            INSERT INTO FO_TEMP_RECIBOPAGTO (ID_TMP, ID_SEQ, ID_FUNCIONARIO, NOME, ADMISSAO, DEPARTAMENTO, CARGO,
                                             ID_GRUPO, PIS, CPF, DATA_MOV)
            VALUES (:OUT_ID_RELATORIO, :VSEQ, :VID, :VNOME, :VADMISSAO, :VDEPTO, :VCARGO,
                    :VID || '_2', :VPIS, :VCPF, :VDATAMOV);
        END
        EXECUTE PROCEDURE FO_SP_REL_RECIBOPAGTORODAPE(:OUT_ID_RELATORIO, :VID || '_1', :VID, :VDATAMOV, :IN_MOVIMENTO);
    END
END^

SET TERM ; ^
