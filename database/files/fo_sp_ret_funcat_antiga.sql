-- The worker category of the employee registry (three digits) in the
-- two-digit scheme of the statutory files.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_RET_FUNCAT_ANTIGA (
    IN_FUNCAT VARCHAR(3))
RETURNS (
    OUT_FUNCAT VARCHAR(2))
AS
DECLARE VARIABLE C VARCHAR(3);
BEGIN
    C = TRIM(COALESCE(IN_FUNCAT, ''));
    OUT_FUNCAT = CASE C
        WHEN '101' THEN '01'
        WHEN '201' THEN '02'
        WHEN '105' THEN '04'
        WHEN '721' THEN '05'
        WHEN '104' THEN '06'
        WHEN '103' THEN '07'
        WHEN '722' THEN '11'
        WHEN '304' THEN '12'
        WHEN '701' THEN '13'
        WHEN '711' THEN '15'
        WHEN '731' THEN '17'
        WHEN '734' THEN '18'
        WHEN '901' THEN '99'
        ELSE '01'
    END;
    SUSPEND;
END^

SET TERM ; ^
