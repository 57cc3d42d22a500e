Tashader/Base
